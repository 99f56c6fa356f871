/*
 * Drives a Book through pointer events on a fake toolkit and checks when pages are loaded, shown,
 * destroyed and ended. The fixture starts the book on page 1 of a three-page volume; tests then
 * compare its load counters and log with the book's alive pages and the toolkit's display, destroy
 * and quit counts. The last two tests use a toolkit that builds the first page on a worker thread,
 * so load steps run off the thread that called start().
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "fixtures/fake_toolkit.h"
#include "framework/book.h"

using namespace tv;

namespace {

// Three pages; each counts its load steps and has a field, a label and navigation.
struct LifecycleFixture : ::testing::Test {
  // Indexed by page number from 1 to 3; slot 0 stays unused.
  int loads[4] = {0, 0, 0, 0};
  std::vector<std::string> log;
  Volume volume;
  tvtest::FakeToolkit tk;
  // Declared after volume and tk, from which it is built, so that it is destroyed before them.
  std::unique_ptr<Book> book;

  void SetUp() override {
    for (int n = 1; n <= 3; ++n) {
      PageDef d;
      d.data = [] {
        PageData pd;
        pd.add(textBox("Field").at(0, 0).size(1000, 300).withText("00"));
        pd.add(label("Go").at(2000, 0).size(500, 300));
        pd.add(label("Quit").at(3000, 0).size(500, 300));
        return pd;
      };
      d.onLoad([this, n](Page&) { ++loads[n]; });
      // Steps round the three pages: 1 goes to 2, 2 to 3, and 3 % 3 + 1 brings 3 back to 1.
      d.on("Go", Event::Click, [n](Page& p, int) { p.book().go(p, n % 3 + 1); });
      d.on("Quit", Event::Click, [this](Page& p, int) {
        log.push_back("before");
        p.book().end();
        log.push_back("after");  // never runs
      });
      volume.pages.push_back(d);
    }
    book = std::make_unique<Book>(volume, tk);
    book->start();
  }

  // A click is a press and a release at the same point. With the page data above, x = 2200, y =
  // 100 falls in "Go" (2000 to 2500) and x = 3200 in "Quit" (3000 to 3500).
  void clickOn(int page, float x, float y) {
    book->pointerPress(page, x, y);
    book->pointerRelease(page, x, y);
  }
};

}  // namespace

TEST_F(LifecycleFixture, StartShowsPageOne) {
  EXPECT_EQ(book->alivePages(), std::vector<int>{1});
  EXPECT_EQ(loads[1], 1);
  EXPECT_EQ(tk.views.displays, 1);
}

TEST_F(LifecycleFixture, ShowOfAnAlivePageDoesNotLoadItAgain) {
  book->alive(1)->el("Field").setText("typed");
  book->jumpTo(1);
  EXPECT_EQ(loads[1], 1);
  EXPECT_EQ(book->alive(1)->el("Field").text(), "typed");
  EXPECT_EQ(tk.views.displays, 2);  // brought to the front again
}

TEST_F(LifecycleFixture, UnloadOfAPageNotAliveDoesNothing) {
  book->unload(2);
  EXPECT_EQ(book->alivePages(), std::vector<int>{1});
  EXPECT_FALSE(book->ended());
}

TEST_F(LifecycleFixture, NavigationLeavesExactlyTheTargetAliveAndRebuildsIt) {
  book->alive(1)->el("Field").setText("typed");
  // Text set by code and text reported as a user's edit must both be gone once the page is
  // rebuilt.
  book->controlEdited(1, 0, "typed by hand");
  clickOn(1, 2200, 100);
  EXPECT_EQ(book->alivePages(), std::vector<int>{2});
  clickOn(2, 2200, 100);
  clickOn(3, 2200, 100);
  EXPECT_EQ(book->alivePages(), std::vector<int>{1});
  EXPECT_EQ(loads[1], 2);
  EXPECT_EQ(book->alive(1)->el("Field").text(), "00");  // starts from its page data again
  // Pages 1, 2 and 3 were each left once on the way round.
  EXPECT_EQ(tk.views.destroyed, 3);
}

TEST_F(LifecycleFixture, EndStopsTheHandlerAndTheProgramAtOnce) {
  clickOn(1, 3200, 100);
  EXPECT_EQ(log, std::vector<std::string>{"before"});
  EXPECT_TRUE(book->ended());
  EXPECT_TRUE(book->alivePages().empty());
  EXPECT_EQ(tk.quits, 1);
  clickOn(1, 2200, 100);  // nothing reaches an ended program
  EXPECT_EQ(loads[2], 0);
}

TEST_F(LifecycleFixture, ClosingTheLastWindowEndsTheProgram) {
  book->windowClosed(1);
  EXPECT_TRUE(book->ended());
  EXPECT_EQ(tk.quits, 1);
}

namespace {

// Builds the first page on a thread of its own, as the real toolkit does while it readies
// the first window.
struct ThreadedStartToolkit : tvtest::FakeToolkit {
  // An exception escaping the thread function would call std::terminate, so whatever build()
  // throws travels through the promise and is thrown again by get() on the calling thread.
  std::unique_ptr<Page> buildFirstPage(const std::function<std::unique_ptr<Page>()>& build) override {
    std::promise<std::unique_ptr<Page>> built;
    std::thread worker([&] {
      try {
        built.set_value(build());
      } catch (...) {
        built.set_exception(std::current_exception());
      }
    });
    worker.join();
    return built.get_future().get();
  }
};

}  // namespace

TEST(ThreadedStart, TheFirstPageBuiltOnAnotherThreadIsAliveShownAndLoadedOnce) {
  std::thread::id loadedOn;
  int loads = 0;
  Volume volume;
  for (int n = 1; n <= 2; ++n) {
    PageDef d;
    d.data = [] {
      PageData pd;
      pd.add(label("Go").at(0, 0).size(500, 300));
      return pd;
    };
    // Written on the worker and read after start(); the join in between makes the plain variables
    // fit to read.
    if (n == 1) d.onLoad([&](Page&) { loadedOn = std::this_thread::get_id(), ++loads; });
    d.on("Go", Event::Click, [n](Page& p, int) { p.book().go(p, n % 2 + 1); });
    volume.pages.push_back(d);
  }
  ThreadedStartToolkit tk;
  Book book(volume, tk);
  book.start();
  EXPECT_NE(loadedOn, std::this_thread::get_id());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(book.alivePages(), std::vector<int>{1});
  EXPECT_EQ(tk.views.displays, 1);
  book.pointerPress(1, 100, 100);
  book.pointerRelease(1, 100, 100);
  EXPECT_EQ(book.alivePages(), std::vector<int>{2});
}

TEST(ThreadedStart, EndInTheFirstPagesLoadStepEndsTheProgram) {
  Volume volume;
  PageDef d;
  d.data = [] { return PageData(); };
  d.onLoad([](Page& p) { p.book().end(); });
  volume.pages.push_back(d);
  ThreadedStartToolkit tk;
  Book book(volume, tk);
  book.start();
  EXPECT_TRUE(book.ended());
  EXPECT_TRUE(book.alivePages().empty());
  EXPECT_EQ(tk.quits, 1);
  // The load step ends the program before the page is shown, so nothing is displayed.
  EXPECT_EQ(tk.views.displays, 0);
}
