#pragma once

#include <QString>
#include <optional>

namespace velora {

// One row of the start window's step table: what happens when the tick counter reaches `count`.
struct StartStep {
    int count = 0;
    std::optional<int> progressWidth; // twips; the window is 8190 wide, so 8200 fills it
    QString status;                   // new status line, "" keeps it
    bool reachabilityTest = false;    // count 10
    bool finish = false;              // count 40: command line, main window, hide
};

inline constexpr int kStartWindowWidth = 8190;  // twips
inline constexpr int kStartWindowHeight = 3720; // twips
inline constexpr int kInitialProgressWidth = 100;

// The row for a count; nullopt for counts that change nothing.
std::optional<StartStep> startStep(int count);

// The maker's notice with its (last) four-digit year replaced by `year`.
QString noticeWithYear(const QString& notice, int year);

} // namespace velora
