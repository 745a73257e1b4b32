#pragma once

namespace velora::probe {

// How one run of the update probe ended (its exit code).
enum class End {
    Started = 0,        // the update verified and the updater started it
    Ended = 1,          // the updater ended without starting anything (nothing missing, say)
    DownloadFailed = 2, // the downloader reported an error
    NotVerified = 3,    // the download completed but the update was not started
    DeadlinePassed = 4, // the overall "/auto" deadline ended the run
    Refused = 5,        // the updater refused to begin (unsafe folder, no installed-update record)
    Idle = 6,           // none of these: the updater sits idle for no reason it gave
    Usage = 64,         // the probe was called wrongly
};

} // namespace velora::probe
