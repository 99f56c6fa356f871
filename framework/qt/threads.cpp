/*
 * Runs tasks oldest first from one queue, whose lock also guards the idle count and the ending
 * flag.
 */
#include "framework/qt/threads.h"

namespace tv::qt {

WorkerThreads::WorkerThreads(int wanted) {
  for (int i = 0; i < wanted; ++i) {
    try {
      threads_.emplace_back([this] { run(); });
    } catch (const std::system_error&) {
      break;
    }
  }
}

WorkerThreads::~WorkerThreads() {
  {
    const std::lock_guard hold(lock_);
    // Set under the lock, or a thread about to wait could miss the wake-up and the join would
    // hang.
    ending_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerThreads::start(std::function<void()> task) {
  {
    const std::lock_guard hold(lock_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

bool WorkerThreads::tryStart(std::function<void()> task) {
  {
    const std::lock_guard hold(lock_);
    // A woken thread counts as idle until it retakes the lock, so each queued task claims one: 2
    // idle with 1 queued accepts, with 2 refuses.
    if (idle_ <= static_cast<int>(tasks_.size())) return false;
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
  return true;
}

void WorkerThreads::run() {
  std::unique_lock hold(lock_);
  for (;;) {
    ++idle_;
    wake_.wait(hold, [this] { return ending_ || !tasks_.empty(); });
    --idle_;
    // Empty here means ending, so tasks still queued are run first.
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    hold.unlock();
    task();
    task = nullptr;  // what it holds goes on this thread, outside the lock
    hold.lock();
  }
}

}  // namespace tv::qt
