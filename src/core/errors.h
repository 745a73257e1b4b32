#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace velora {

// The classic error numbers users know from the "Hata #" titles.
enum ErrorNumber : int {
    ErrTypeMismatch = 13, // unreadable value
    ErrFileNotFound = 53,
    ErrPastEndOfFile = 62,
    ErrFileAccess = 75,
    ErrNoApplication = 429,
};

struct Failure {
    int number = 0;      // ErrorNumber
    QString file;        // file (as given by the caller) where it happened
    int line = 0;        // 1-based line where it happened, 0 when not about a position
    QString description; // readable text (English or Turkish, for "Hata #" messages)
};

// What an engine operation gives back: the value read (possibly partial), and the failure if any.
// A broken file still yields what was read before the fault.
template <class T> struct Result {
    T value{};
    std::optional<Failure> failure;
    bool ok() const { return !failure.has_value(); }
};

} // namespace velora
