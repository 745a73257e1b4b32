#include "core/mapped_files.h"

#include <QMutex>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace velora {

namespace {

// Smaller files are read: their buffers reuse memory the program freed, and the slots below are
// kept for the large files, where copying costs most.
constexpr qint64 kSmallestMapped = qint64(1) << 18;
// Bounds on what one process maps: past them files are read as usual.
constexpr size_t kMaxMappings = 64;
constexpr qint64 kMaxMappedBytes = qint64(1) << 30;

struct Mapping {
    std::atomic<std::uintptr_t> start{0}; // set last: a slot counts once its start is set
    std::atomic<std::size_t> length{0};   // whole pages
    std::atomic<bool> cut{false};
};

std::array<Mapping, kMaxMappings> g_mappings;
std::atomic<bool> g_on{false};
QMutex g_mutex; // guards the names and the taking of slots (never the signal handler)
QStringList g_names;
size_t g_used = 0;
qint64 g_mappedBytes = 0;
struct sigaction g_previous {};

// Runs on the faulting thread. Only async-signal-safe calls: mmap and sigaction.
void onBusError(int signal, siginfo_t* info, void* context) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Mapping& m : g_mappings) {
        const std::uintptr_t start = m.start.load(std::memory_order_acquire);
        const std::size_t length = m.length.load(std::memory_order_relaxed);
        if (start == 0 || at < start || at - start >= length)
            continue;
        // Zeros over the whole file: the faulting read goes on, and the file is reported.
        if (mmap(reinterpret_cast<void*>(start), length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                 -1, 0) != MAP_FAILED) {
            m.cut.store(true, std::memory_order_relaxed);
            return;
        }
        break;
    }
    // Not a mapped file's fault: whoever handled it before does, or the program ends as it would have.
    if ((g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_sigaction) {
        g_previous.sa_sigaction(signal, info, context);
        return;
    }
    if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(SIGBUS, &fallback, nullptr); // the read faults again and ends the program
}

} // namespace

void mapLargeFilesInThisProcess() {
    QMutexLocker lock(&g_mutex);
    if (g_on.load())
        return;
    struct sigaction guard {};
    guard.sa_sigaction = onBusError;
    guard.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&guard.sa_mask);
    if (sigaction(SIGBUS, &guard, &g_previous) == 0)
        g_on.store(true);
}

QByteArray mapWholeFile(int fd, qint64 size, const QString& name) {
    if (!g_on.load() || fd < 0 || size < kSmallestMapped)
        return {};
    const qint64 page = sysconf(_SC_PAGESIZE);
    // The byte after the last must be a zero inside the file's last page (the kernel fills the
    // rest of that page with zeros); a file that fills its last page has no such byte.
    if (page <= 0 || size % page == 0)
        return {};
    const qint64 length = (size + page - 1) / page * page;
    QMutexLocker lock(&g_mutex);
    if (g_used == kMaxMappings || g_mappedBytes + length > kMaxMappedBytes)
        return {};
    void* at = mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (at == MAP_FAILED)
        return {};
    Mapping& m = g_mappings[g_used++];
    g_mappedBytes += length;
    g_names << name;
    m.length.store(static_cast<std::size_t>(length), std::memory_order_relaxed);
    m.start.store(reinterpret_cast<std::uintptr_t>(at), std::memory_order_release);
    return QByteArray::fromRawData(static_cast<const char*>(at), static_cast<qsizetype>(size));
}

QStringList filesCutWhileMapped() {
    QMutexLocker lock(&g_mutex);
    QStringList out;
    for (size_t i = 0; i < g_used; ++i)
        if (g_mappings[i].cut.load())
            out << g_names[static_cast<qsizetype>(i)];
    return out;
}

} // namespace velora
