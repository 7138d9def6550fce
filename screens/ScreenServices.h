// screens/ScreenServices.h — what the screens reach outside their own folder: scoring, the
// tasks, the racers, the track load, the upgrade views, the no-connection notice and
// analytics. The scenes bind each one at start-up (scenes/FlowWiring.cpp), through the other
// controller's Instance() at call time; an unbound service answers a neutral value and does
// nothing.
#pragma once

#include <functional>
#include <string>

class RaceSource;
class ScoreSource;
class TaskSource;

class ScreenServices {
public:
    // The score controller, when one is loaded.
    static inline std::function<ScoreSource*()> Score;
    // The task controller, when one is loaded.
    static inline std::function<TaskSource*()> Tasks;
    // The racers' side (roster, player control, loaded slide), when loaded.
    static inline std::function<RaceSource*()> Race;
    // Share of the track scene's load done, 0 to 1.
    static inline std::function<float()> TrackLoadProgress;
    // The upgrade views show only on the start menu: (show, refresh).
    static inline std::function<void(bool, bool)> ShowUpgradeViews;
    // The no-connection notice is showing, or was during this frame.
    static inline std::function<bool()> IsNoInternetMessageActive;
    // The analytics pop-up event: (location, result, name, initiate type).
    static inline std::function<void(const std::string&, const std::string&, const std::string&, const std::string&)>
        ReportPopUp;

    static ScoreSource* GetScore() { return Score ? Score() : nullptr; }
    static TaskSource* GetTasks() { return Tasks ? Tasks() : nullptr; }
    static RaceSource* GetRace() { return Race ? Race() : nullptr; }
    static void UnbindAll();
};
