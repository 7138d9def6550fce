// engine/platform/UrlOpener.h — opens web addresses in the user's browser. Only http and https
// addresses are passed on, as a single argument to the opener program, never through a shell; the
// browser build opens them in a new tab (SetProgram and WaitForLaunched do nothing there).
#pragma once

#include <string>
#include <string_view>

class UrlOpener {
public:
    // Starts the opener program with the address. Refused addresses log a warning, a program that
    // cannot start an error; false in both cases.
    static bool Open(std::string_view url);

    // An http:// or https:// address with a host and without spaces or control characters.
    static bool IsAllowed(std::string_view url);

    // The program given the address, looked up on PATH: "xdg-open" unless replaced (tests).
    static void SetProgram(std::string program);

    // Waits until every started opener has exited. Openers that report a failure are logged when
    // they are collected: here, or at a later Open.
    static void WaitForLaunched();
};
