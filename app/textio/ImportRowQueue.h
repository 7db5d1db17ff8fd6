#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// One student row of a load as it is written: its ID and a value for each place it goes.
struct CImportRow
{
    struct Value
    {
        enum Kind : unsigned char { kNone, kText, kDate, kNumber };
        Kind kind = kNone;
        qint64 number = 0;
        double date = 0;
        QString text;
    };
    QString id;
    std::vector<Value> values;
};

// Hands a load's rows from the thread that reads and converts them to the one that writes
// them, in batches; a few batches go round, so the rows in flight stay few whatever the file.
class CImportRowQueue
{
public:
    using Batch = std::vector<CImportRow>;
    static constexpr size_t kBatchRows = 64;

    CImportRowQueue();

    // The reading side. An empty batch to fill; null once the writer stopped.
    Batch *TakeEmpty();
    // A batch whose first rows rows are filled.
    void PutFull(Batch *batch, size_t rows);
    // No more rows follow.
    void Finish();

    // The writing side. The next filled batch and its row count; null after the last.
    Batch *TakeFull(size_t &rows);
    void PutEmpty(Batch *batch);
    // The writer wants no more rows.
    void Stop();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Batch>> m_batches;
    std::deque<Batch *> m_empty;
    std::deque<std::pair<Batch *, size_t>> m_full;
    bool m_bFinished = false;
    bool m_bStopped = false;
};
