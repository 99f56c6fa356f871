/*
 * Starts a book when constructed and drives its front page through pointer events. Actions by name
 * find the element on that page, take the centre of its absolute box and pass it on as
 * coordinates, so the element must exist there.
 */
#pragma once
// A real volume on the fake toolkit, with the pointer actions a student makes.
#include <memory>

#include "fake_toolkit.h"
#include "framework/book.h"

namespace tvtest {

struct VolumeDriver {
  // Declared before book so that it is built first and destroyed last.
  FakeToolkit tk;
  std::unique_ptr<tv::Book> book;

  explicit VolumeDriver(const tv::Volume& v) : book(std::make_unique<tv::Book>(v, tk)) { book->start(); }

  tv::Page& page() { return *book->front(); }
  int pageNumber() { return book->front() ? book->front()->number() : 0; }

  void moveTo(float x, float y) { book->pointerMove(pageNumber(), x, y); }
  void clickAt(float x, float y) {
    // Read once, so the release goes to the pressed page even if the press changes the front page.
    const int n = pageNumber();
    book->pointerMove(n, x, y);
    book->pointerPress(n, x, y);
    book->pointerRelease(n, x, y);
  }
  // The centre of an element's box.
  std::pair<float, float> centreOf(const std::string& name, std::optional<int> index = std::nullopt) {
    tv::Page& p = page();
    const tv::RectF r = p.absoluteBox(*p.find(name, index));
    return {r.left + r.width / 2, r.top + r.height / 2};
  }
  void moveOnto(const std::string& name, std::optional<int> index = std::nullopt) {
    auto [x, y] = centreOf(name, index);
    moveTo(x, y);
  }
  void clickOn(const std::string& name, std::optional<int> index = std::nullopt) {
    auto [x, y] = centreOf(name, index);
    clickAt(x, y);
  }
};

}  // namespace tvtest
