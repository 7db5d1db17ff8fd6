/*
 * Circulates a fixed set of batches between a reading and a writing thread, through TakeEmpty,
 * PutFull, TakeFull and PutEmpty. The queue owns the batches and the threads only borrow pointers;
 * one mutex guards both lists and both flags. Finish lets the writer drain what is queued, while
 * Stop turns the reader away even if empty batches remain.
 */
#include "app/textio/ImportRowQueue.h"

namespace {

// Four batches of 64 rows bound the rows in flight to 256.
constexpr int kBatches = 4;

} // namespace

CImportRowQueue::CImportRowQueue()
{
    for (int i = 0; i < kBatches; ++i) {
        m_batches.push_back(std::make_unique<Batch>(kBatchRows));
        m_empty.push_back(m_batches.back().get());
    }
}

CImportRowQueue::Batch *CImportRowQueue::TakeEmpty()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_bStopped || !m_empty.empty(); });
    if (m_bStopped)
        return nullptr;
    Batch *batch = m_empty.front();
    m_empty.pop_front();
    return batch;
}

void CImportRowQueue::PutFull(Batch *batch, size_t rows)
{
    {
        const std::lock_guard lock(m_mutex);
        m_full.emplace_back(batch, rows);
    }
    // Both sides wait on the same condition, so all are woken and each tests its own.
    m_changed.notify_all();
}

void CImportRowQueue::Finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bFinished = true;
    }
    m_changed.notify_all();
}

CImportRowQueue::Batch *CImportRowQueue::TakeFull(size_t &rows)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_bFinished || !m_full.empty(); });
    // Finish alone does not end the reading; batches still queued are handed out first.
    if (m_full.empty())
        return nullptr;
    const auto [batch, count] = m_full.front();
    m_full.pop_front();
    rows = count;
    return batch;
}

void CImportRowQueue::PutEmpty(Batch *batch)
{
    {
        const std::lock_guard lock(m_mutex);
        m_empty.push_back(batch);
    }
    m_changed.notify_all();
}

void CImportRowQueue::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bStopped = true;
    }
    m_changed.notify_all();
}
