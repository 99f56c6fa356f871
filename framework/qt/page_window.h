#pragma once
#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>

#include "framework/toolkit.h"

namespace tv {
class Book;
class Page;
}  // namespace tv

namespace tv::qt {

// The top-level window of one alive page: paints the canvas and hosts the native controls.
class PageWindow : public QWidget {
 public:
  PageWindow(Book& book, Page& page);

  void detach() { page_ = nullptr; }
  // The window system closed or destroyed the window: the page goes as Unload takes it.
  void closedByWindowSystem();
  void syncControl(int slot);
  QWidget* control(int slot) const;
  // Puts text into a field or list the way typing does, edit notification included.
  void typeInto(int slot, const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createControls();

  Book* book_;
  Page* page_;
  int number_;
  std::map<int, QWidget*> controls_;
};

class QtPageView : public PageView {
 public:
  explicit QtPageView(PageWindow* window) : window_(window) {}
  ~QtPageView() override;

  void display() override;
  void refresh(const Changes& changes) override;
  void setPointer(PointerShape shape) override;
  PageWindow* window() const { return window_; }

 private:
  QPointer<PageWindow> window_;
  std::optional<PointerShape> shown_;
};

}  // namespace tv::qt
