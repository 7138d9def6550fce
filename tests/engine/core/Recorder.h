// tests/engine/core/Recorder.h — a component that writes every hook it receives to a journal.
#pragma once

#include "engine/core/GameObject.h"

#include <string>
#include <vector>

// The function-local static is one list for every source file that includes this header, and it
// outlives single tests, so exact checks need it cleared first.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Component {
public:
    explicit Recorder(std::string name = "r") : label(std::move(name)) {}
    std::string label;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Label "main" in Awake gives "main.Awake", which keeps entries of several recorders apart.
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};
