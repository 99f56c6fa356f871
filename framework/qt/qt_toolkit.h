#pragma once
#include <functional>
#include <memory>
#include <thread>

#include "framework/qt/text_layout.h"
#include "framework/toolkit.h"

class QWidget;
class QImage;

namespace tv {
class Book;
}

namespace tv::qt {

class PageWindow;

// The Qt implementation of the toolkit: one frameless full-screen window per alive page.
class QtToolkit : public Toolkit {
 public:
  using MessageBoxHandler = std::function<void(const std::string& prompt, const std::string& title)>;

  // Needs a QApplication. Registers the fonts.
  QtToolkit();
  ~QtToolkit() override;

  // The book whose pages this toolkit shows; input from the windows goes to it.
  void attach(Book& book);
  Book* book() { return book_; }

  // Replaces the modal message box, e.g. to record prompts when no one is there to answer.
  void setMessageBoxHandler(MessageBoxHandler h) { messageBoxHandler_ = std::move(h); }

  TextMetrics& metrics() override { return metrics_; }
  std::unique_ptr<Page> buildFirstPage(const std::function<std::unique_ptr<Page>()>& build) override;
  std::unique_ptr<PageView> createView(Page& page) override;
  void messageBox(const std::string& prompt, const std::string& title) override;
  void quit() override;
  std::pair<int, int> surfacePixels() override;

  // The window of an alive page, for tools that render or drive it.
  static PageWindow* windowOf(Page& page);

 private:
  Book* book_ = nullptr;
  QtTextMetrics metrics_;
  MessageBoxHandler messageBoxHandler_;
  // Built and drew the first page; ends on its own once it has handed the page over.
  std::thread firstPageThread_;
};

// Renders the canvas of an alive page as the window shows it, native controls included: in
// device pixels, at the size the window fits it to.
QImage renderPage(Page& page);

}  // namespace tv::qt
