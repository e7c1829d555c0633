#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>

namespace platform {

// Gives the memory an oversized answer leaves behind back to the system.
//
// Handling a very large answer (its body, the document parsed from it, the
// records and rows made from it) takes hundreds of megabytes in small
// blocks. When they are freed the allocator keeps the pages: free memory in
// the middle of the heap is not returned by the trim threshold
// (HeapSettings::returnFreedMemory), only by malloc_trim. So once such an
// answer has been handled, and again once the screen that received it is
// gone, the heap is trimmed when the event loop has been quiet for a
// moment, on a worker thread. Answers below kLargeAnswerBytes never trim.
class HeapTrim : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kLargeAnswerBytes = 4 * 1024 * 1024;
    // How long the event loop has had nothing of this to do before the trim.
    static constexpr int kQuietMs = 300;

    // An answer of `bytes` has been handed to `receiver` (may be null).
    static void afterAnswer(qint64 bytes, QObject *receiver);
    // Trims done so far (for tests and benchmarks).
    static int trimCount();

private:
    explicit HeapTrim(QObject *parent);
    static HeapTrim *instance();
    void schedule();
    void trim();

    QTimer m_quiet;
    static std::atomic<int> s_trims;
};

} // namespace platform
