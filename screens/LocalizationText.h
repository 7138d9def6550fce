// screens/LocalizationText.h — on a screen text: fills it with the text table's entry for its
// key, when it is created (if asked) or whenever its view is shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class Text;

// The localized text of a key through the scene's localization controller; empty without one.
std::string LocalizedText(const std::string& key);

class LocalizationText : public Component {
public:
    std::string key;
    bool setOnAwake = false;

    // Sets the text to the localized text of `key` (empty, with an error, when the table
    // has no such key). Without a localization controller the text stays as it is.
    virtual void SetLocalizedText();

protected:
    void Awake() override;
    Text* GetText();

private:
    Ref<Text> text;
};
