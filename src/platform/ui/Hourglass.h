#pragma once
// The program-wide hourglass pointer (the application's override cursor). It is either
// on or off: turning it on twice needs one turn off, and turning it off always brings
// the default pointer back.

namespace ui {

void setHourglass(bool on);
bool hourglassOn();

// Shows the hourglass for its lifetime; the default pointer comes back however the
// scope is left (a failure included). release() turns it off early.
class HourglassGuard {
public:
    HourglassGuard() { setHourglass(true); }
    ~HourglassGuard() { release(); }
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;
    void release() {
        if (m_active) setHourglass(false);
        m_active = false;
    }

private:
    bool m_active = true;
};

}  // namespace ui
