#include "core/screen/background_writer.h"

#include <utility>

#include "core/screen/file_io.h"

namespace qm {

BackgroundWriter::BackgroundWriter(std::string failurePrefix)
    : failurePrefix_(std::move(failurePrefix)) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

// The bytes are copied into the slot's own buffer, which keeps its capacity: after the first
// write of a size nothing is allocated.
void BackgroundWriter::Write(int slot, const std::string& path, const void* data,
                             std::size_t count) {
    {
        std::lock_guard lock(mutex_);
        Job& job = slots_[slot];
        job.path = path;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        job.bytes.assign(bytes, bytes + count);
        job.queued = true;
        if (!thread_.joinable()) thread_ = std::thread(&BackgroundWriter::Run, this);
    }
    wake_.notify_one();
}

void BackgroundWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && NextQueued() < 0; });
}

void BackgroundWriter::ResetFailureReport() {
    std::lock_guard lock(mutex_);
    failureShown_ = false;
}

bool BackgroundWriter::HasMessages() const {
    std::lock_guard lock(mutex_);
    return !messages_.empty();
}

std::vector<std::string> BackgroundWriter::TakeMessages() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

int BackgroundWriter::NextQueued() const {
    for (int i = 0; i < SlotCount; ++i)
        if (slots_[i].queued) return i;
    return -1;
}

// The queued job swaps buffers with the one being written, so the caller can queue the next
// picture while this one is on its way to the disk. Queued jobs are written before stopping.
void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || NextQueued() >= 0; });
        const int slot = NextQueued();
        if (slot < 0) return;  // stopping, nothing left
        std::swap(writing_.path, slots_[slot].path);
        std::swap(writing_.bytes, slots_[slot].bytes);
        slots_[slot].queued = false;
        busy_ = true;
        lock.unlock();
        const IoStatus status =
            WriteFileAtomic(writing_.path, writing_.bytes.data(), writing_.bytes.size());
        lock.lock();
        busy_ = false;
        if (status) {
            failureShown_ = false;
        } else if (!failureShown_) {
            failureShown_ = true;
            messages_.push_back(failurePrefix_ + status.Message());
        }
        idle_.notify_all();
    }
}

}  // namespace qm
