// GoogleTest's Notification, for a toolchain without std::mutex: MinGW-w64 in its win32
// thread model, which the Windows builds use (the modules must not need a threads library).
// GoogleTest takes it in place of its own when GTEST_HAS_NOTIFICATION_ is set; it is read
// before every source of the Windows test programs.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace testing::internal {

// Lets threads that wait go once the controlling thread has notified them.
class Notification {
public:
    Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(event_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { SetEvent(event_); }
    void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

}  // namespace testing::internal
