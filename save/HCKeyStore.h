// save/HCKeyStore.h — typed helpers over the preferences store: booleans as 0/1 integers and
// dates packed into one 64-bit integer written as decimal text.
#pragma once

#include "engine/platform/DateTime.h"

#include <string>
#include <string_view>

class HCKeyStore {
public:
    static bool HasKey(std::string_view name);

    static void SetInt(std::string_view name, int value);
    static void SetFloat(std::string_view name, float value);
    static void SetString(std::string_view name, std::string_view value);
    static void SetBool(std::string_view name, bool value);  // 1 or 0
    // The date's binary form (ticks and kind) as a decimal string.
    static void SetDateTime(std::string_view name, DateTime value);

    // The same writes with the arguments the other way round.
    static void SetPlayerPref(int value, std::string_view key) { SetInt(key, value); }
    static void SetPlayerPref(bool value, std::string_view key) { SetBool(key, value); }
    static void SetPlayerPref(float value, std::string_view key) { SetFloat(key, value); }
    static void SetPlayerPref(std::string_view value, std::string_view key) { SetString(key, value); }
    // Without this a string literal would convert to bool and be stored as 1.
    static void SetPlayerPref(const char* value, std::string_view key) { SetString(key, value); }
    static void SetPlayerPref(DateTime value, std::string_view key) { SetDateTime(key, value); }

    // A whole number, however the file holds it: an integer, or a real or a text holding a whole
    // number; a value outside [min, max] reads as the nearer limit. A value that is no whole
    // number reads as the default. Either way one warning names the key and what it held.
    static int GetInt(std::string_view name, int defaultValue = 0);
    static int GetInt(std::string_view name, int defaultValue, int min, int max);
    // Adds to the whole number under the key in one step of the store, the sum kept within
    // [min, max]; the new value. A value that is no whole number is replaced by the sum taken
    // from the default, after the warning above.
    static int AddInt(std::string_view name, int delta, int defaultValue, int min, int max);
    static float GetFloat(std::string_view name, float defaultValue = 0);
    static std::string GetString(std::string_view name, std::string_view defaultValue = {});
    // True when the stored integer is not 0.
    static bool GetBool(std::string_view name, bool defaultValue = false);
    // The default when the key is missing or empty; a text that is not a packed date logs an error
    // and gives the default too.
    static DateTime GetDateTime(std::string_view name, DateTime defaultValue);

    static void DeleteAll();
    static void Save();
};
