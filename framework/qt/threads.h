#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace tv::qt {

// Work handed to a thread of its own, or, where no thread can be had (a limit on the user's
// processes, or no memory left for another stack), done on the calling thread when its result
// is first waited for: the program then does the same work, later, instead of aborting.
template <class F>
std::future<std::invoke_result_t<std::decay_t<F>>> startOrDefer(F&& work) {
  try {
    return std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::forward<F>(work));
  }
}

// A fixed set of threads taking tasks from one queue, for as long as it lives. It holds as
// many threads as could be started, up to the number asked for, possibly none: whoever hands
// it work does the rest itself.
class WorkerThreads {
 public:
  explicit WorkerThreads(int wanted);
  // Finishes the tasks queued, then ends the threads.
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  int size() const { return static_cast<int>(threads_.size()); }
  // Queued for the next thread free.
  void start(std::function<void()> task);
  // Taken only by a thread free now; false, and not queued, when none is.
  bool tryStart(std::function<void()> task);

 private:
  void run();

  std::vector<std::thread> threads_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  int idle_ = 0;
  bool ending_ = false;
};

}  // namespace tv::qt
