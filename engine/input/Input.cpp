// engine/input/Input.cpp — input state per frame, fed by queued events.
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Turns queued device events into a per-frame snapshot that game code polls. InputFeed calls
// append to a queue inside one shared state object; BeginFrame clears the last frame's edge flags,
// ages the touches, replays the queue in arrival order through Apply and then rebuilds the list
// that the touch and pointer queries read. Between two BeginFrame calls the polled answers stay
// the same, except after Reset and for the screen size, which SetScreenSize also writes directly.
// Nothing here locks, so feeding and polling belong on one thread.
enum class EventKind { Key, MouseButton, MouseMove, TouchDown, TouchMove, TouchUp, PadConnected, PadAxis, PadButton, Screen };

// One flat record serves all kinds, so the fields change meaning: PadConnected uses down for
// connected, and Screen puts the width in code and the height in value.
struct QueuedEvent {
    EventKind kind;
    int code;  // key, button, finger, axis
    bool down;
    float value;
    Vector2 position;
};

// The Count enumerators size the state arrays, and the enum values index them directly.
constexpr int keyCount = static_cast<int>(KeyCode::Count);
constexpr int mouseButtons = 3;
constexpr int padButtonCount = static_cast<int>(GamepadButton::Count);
constexpr int padAxes = static_cast<int>(GamepadAxis::Count);
constexpr int mouseFinger = 0;
// Applied when an axis is read, not when it is stored, so the state keeps the raw tilt.
constexpr float deadZone = 0.15f;

struct InputState {
    // Held flags last across frames; the matching Down and Up flags are edges that BeginFrame
    // clears.
    std::array<bool, keyCount> keys{};
    std::array<bool, keyCount> keysDown{};
    std::array<bool, keyCount> keysUp{};
    std::array<bool, mouseButtons> mouse{};
    std::array<bool, mouseButtons> mouseDown{};
    std::array<bool, mouseButtons> mouseUp{};
    Vector2 mousePosition;
    std::vector<Touch> touches;  // real touches, by finger id; ended ones stay one frame
    std::vector<Touch> visible;  // what GetTouch answers this frame (real or the mouse)
    bool padConnected = false;
    std::array<float, padAxes> axes{};
    std::array<bool, padButtonCount> padButtons{};
    std::array<bool, padButtonCount> padButtonsDown{};
    // Mouse position before this frame's events, the base for the mouse touch's delta.
    Vector2 mousePrevious;
    // Whether the left button was still held when the last frame's touches were built.
    bool mouseTouchActive = false;
    int width = 1080;
    int height = 1920;
    std::vector<QueuedEvent> queue;
};

InputState& I() {
    static InputState state;
    return state;
}

// The pointer leads into the touches vector, so adding or erasing a touch invalidates it.
Touch* FindTouch(int finger) {
    for (Touch& t : I().touches) {
        if (t.fingerId == finger) return &t;
    }
    return nullptr;
}

void Apply(const QueuedEvent& e) {
    InputState& s = I();
    switch (e.kind) {
        case EventKind::Key:
            // Code 0 is KeyCode::None, which is ignored along with anything out of range.
            if (e.code <= 0 || e.code >= keyCount) return;
            // Only a change of state makes an edge, so a repeated down from a held key is not a
            // new press. A down and an up in one frame set both edges while the key ends up
            // released.
            if (e.down && !s.keys[e.code]) s.keysDown[e.code] = true;
            if (!e.down && s.keys[e.code]) s.keysUp[e.code] = true;
            s.keys[e.code] = e.down;
            break;
        case EventKind::MouseButton:
            if (e.code < 0 || e.code >= mouseButtons) return;
            // Taken from the button event too, so a click lands in the right place without a
            // preceding move.
            s.mousePosition = e.position;
            if (e.down && !s.mouse[e.code]) s.mouseDown[e.code] = true;
            if (!e.down && s.mouse[e.code]) s.mouseUp[e.code] = true;
            s.mouse[e.code] = e.down;
            break;
        case EventKind::MouseMove: s.mousePosition = e.position; break;
        case EventKind::TouchDown:
            // A finger id that is still listed reuses its entry, which keeps ids unique in the
            // list.
            if (Touch* t = FindTouch(e.code)) {
                t->position = e.position;
                t->phase = TouchPhase::Began;
            } else {
                s.touches.push_back({e.code, e.position, Vector2(), TouchPhase::Began});
            }
            break;
        case EventKind::TouchMove:
            if (Touch* t = FindTouch(e.code)) {
                // Several moves in one frame add up: from x 10 to 14 and then 19 gives 4 + 5 = 9.
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                // A new touch stays Began for its whole first frame, or a small slide would hide
                // the press from IsPointerDown.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case EventKind::TouchUp:
            if (Touch* t = FindTouch(e.code)) {
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            }
            break;
        case EventKind::PadConnected:
            s.padConnected = e.down;
            // Without this, a stick tilted or a button held at the moment of unplugging would stay
            // so.
            if (!e.down) {
                s.axes.fill(0);
                s.padButtons.fill(false);
            }
            break;
        case EventKind::PadAxis:
            if (e.code >= 0 && e.code < padAxes) s.axes[e.code] = e.value;
            break;
        case EventKind::PadButton:
            if (e.code < 0 || e.code >= padButtonCount) return;
            if (e.down && !s.padButtons[e.code]) s.padButtonsDown[e.code] = true;
            s.padButtons[e.code] = e.down;
            break;
        case EventKind::Screen:
            s.width = std::max(1, e.code);
            s.height = std::max(1, static_cast<int>(e.value));
            break;
    }
}

// The mouse stands in for finger 0 when no real finger is down, as on a phone.
void BuildVisibleTouches() {
    InputState& s = I();
    s.visible.clear();
    for (const Touch& t : s.touches) s.visible.push_back(t);
    if (!s.visible.empty()) {
        // A real finger ends the mouse's touch. If the button is still held once the fingers are
        // gone, the mouse starts over with Began.
        s.mouseTouchActive = false;
        return;
    }
    const bool held = s.mouse[0];
    // The release frame counts as well, so that the touch can be seen with phase Ended.
    if (held || s.mouseUp[0]) {
        Touch t;
        t.fingerId = mouseFinger;
        t.position = s.mousePosition;
        if (s.mouseDown[0] || !s.mouseTouchActive) {
            t.phase = TouchPhase::Began;
        } else if (!held) {
            t.phase = TouchPhase::Ended;
        } else {
            t.deltaPosition = s.mousePosition - s.mousePrevious;
            t.phase = t.deltaPosition == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        s.visible.push_back(t);
    }
    s.mouseTouchActive = held;
}

void Queue(QueuedEvent e) { I().queue.push_back(e); }

}  // namespace

// The key indexes the array unchecked, so it must be an enumerator below Count.
bool Input::GetKey(KeyCode key) { return I().keys[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return I().keysDown[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return I().keysUp[static_cast<int>(key)]; }

bool Input::GetMouseButton(int button) { return button >= 0 && button < mouseButtons && I().mouse[button]; }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < mouseButtons && I().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < mouseButtons && I().mouseUp[button]; }
Vector2 Input::MousePosition() { return I().mousePosition; }

int Input::TouchCount() { return static_cast<int>(I().visible.size()); }

// A bad index yields a shared default touch, whose phase reads Began, so check TouchCount first. A
// reference to a listed touch lasts only until the next BeginFrame or Reset.
const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    if (index < 0 || index >= TouchCount()) return none;
    return I().visible[index];
}

bool Input::IsPointerPressed() {
    for (const Touch& t : I().visible) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
    }
    return false;
}

bool Input::IsPointerDown() {
    return std::any_of(I().visible.begin(), I().visible.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

bool Input::IsPointerUp() {
    // With two fingers down, lifting one is not a release; the last one has to go.
    return !IsPointerPressed() &&
           std::any_of(I().visible.begin(), I().visible.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; });
}

// An ended touch is still listed for its frame, so the release position can be read here.
Vector2 Input::PointerPosition() { return TouchCount() > 0 ? GetTouch(0).position : MousePosition(); }

bool Input::IsGamepadConnected() { return I().padConnected; }

float Input::GetGamepadAxis(GamepadAxis axis) {
    const float v = I().axes[static_cast<int>(axis)];
    if (std::fabs(v) < deadZone) return 0;
    // Rescale past the dead zone so small tilts still start from zero smoothly.
    const float sign = v < 0 ? -1.0f : 1.0f;
    // For example, 0.575 becomes (0.575 - 0.15) / 0.85 = 0.5, and full tilt still reaches 1.
    return sign * std::min(1.0f, (std::fabs(v) - deadZone) / (1 - deadZone));
}

bool Input::GetGamepadButton(GamepadButton button) { return I().padButtons[static_cast<int>(button)]; }
bool Input::GetGamepadButtonDown(GamepadButton button) { return I().padButtonsDown[static_cast<int>(button)]; }

int Screen::Width() { return I().width; }
int Screen::Height() { return I().height; }

void InputFeed::KeyDown(KeyCode key) { Queue({EventKind::Key, static_cast<int>(key), true, 0, {}}); }
void InputFeed::KeyUp(KeyCode key) { Queue({EventKind::Key, static_cast<int>(key), false, 0, {}}); }
void InputFeed::MouseButton(int button, bool down, Vector2 position) {
    Queue({EventKind::MouseButton, button, down, 0, position});
}
void InputFeed::MouseMove(Vector2 position) { Queue({EventKind::MouseMove, 0, false, 0, position}); }
void InputFeed::TouchDown(int fingerId, Vector2 position) { Queue({EventKind::TouchDown, fingerId, true, 0, position}); }
void InputFeed::TouchMove(int fingerId, Vector2 position) { Queue({EventKind::TouchMove, fingerId, true, 0, position}); }
void InputFeed::TouchUp(int fingerId, Vector2 position) { Queue({EventKind::TouchUp, fingerId, false, 0, position}); }
void InputFeed::GamepadConnected(bool connected) { Queue({EventKind::PadConnected, 0, connected, 0, {}}); }
void InputFeed::GamepadAxisValue(GamepadAxis axis, float value) {
    Queue({EventKind::PadAxis, static_cast<int>(axis), false, std::clamp(value, -1.0f, 1.0f), {}});
}
void InputFeed::GamepadButtonState(GamepadButton button, bool down) {
    Queue({EventKind::PadButton, static_cast<int>(button), down, 0, {}});
}
void InputFeed::SetScreenSize(int width, int height) {
    // Applied at once as well, so the size is right before the first frame.
    I().width = std::max(1, width);
    I().height = std::max(1, height);
    Queue({EventKind::Screen, width, false, static_cast<float>(height), {}});
}

void InputFeed::BeginFrame() {
    InputState& s = I();
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.padButtonsDown.fill(false);
    // Must come before the replay, or the mouse touch's delta would always be zero.
    s.mousePrevious = s.mousePosition;
    // Touches that ended last frame go; the rest carry on, still unless they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2();
    }
    std::vector<QueuedEvent> queued;
    // The swaps hand the buffer back after the replay, so its capacity is reused. Apply must not
    // queue events, because they would be discarded here.
    queued.swap(s.queue);
    for (const QueuedEvent& e : queued) Apply(e);
    s.queue.swap(queued);
    s.queue.clear();
    // Comes last because it reads the touches and mouse edges that the replay has just set.
    BuildVisibleTouches();
}

// Also drops events not yet applied and returns the screen to its default size.
void InputFeed::Reset() { I() = InputState(); }
