/*
 * Takes a finished PDF held in memory and returns a new one with the reader's extras added to its
 * catalogue and information dictionary. finishBook parses the bytes and takes the page list once,
 * so that bookmarks can point at page objects by index. addLevel builds the outline tree by
 * recursion, and pageLabels turns the book's numbers into label ranges. Nothing touches the disk,
 * and failures leave as PdfError.
 */
#include "tools/handout/book_pdf.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace handout {

namespace {

using Object = QPDFObjectHandle;

// The items of one level, linked as the outline tree wants (first, last, prev, next, parent);
// the count of open descendants makes every level open in the reader's panel.
int addLevel(QPDF& pdf, Object parent, const std::vector<Bookmark>& marks, const std::vector<QPDFPageObjectHelper>& pages) {
  std::vector<Object> items;
  int open = 0;
  for (const Bookmark& b : marks) {
    // A bookmark with no such page is dropped together with everything under it, since its
    // children are only visited below.
    if (b.page < 0 || b.page >= static_cast<int>(pages.size())) continue;
    Object item = pdf.makeIndirectObject(Object::newDictionary());
    item.replaceKey("/Title", Object::newUnicodeString(b.title));
    item.replaceKey("/Parent", parent);
    item.replaceKey("/Dest", Object::newArray({pages[static_cast<std::size_t>(b.page)].getObjectHandle(), Object::newName("/Fit")}));
    // The children link to this item as their parent, so it must already be an indirect object. A
    // bookmark with two children, one of which has a child of its own, gets 3 here and adds 4 to
    // its own level's count.
    const int below = addLevel(pdf, item, b.children, pages);
    if (below > 0) item.replaceKey("/Count", Object::newInteger(below));
    open += 1 + below;
    items.push_back(item);
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) items[i].replaceKey("/Prev", items[i - 1]);
    if (i + 1 < items.size()) items[i].replaceKey("/Next", items[i + 1]);
  }
  if (!items.empty()) {
    parent.replaceKey("/First", items.front());
    parent.replaceKey("/Last", items.back());
  }
  return open;
}

// Page labels where the book's numbers do not simply go on from the page before, so a reader
// that shows labels names each page as its running header does.
Object pageLabels(const std::vector<int>& numbers) {
  std::vector<Object> nums;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // A range runs until the next one starts: 1, 2, 5, 6 gives two, index 0 starting at 1 and
    // index 2 starting at 5.
    if (i > 0 && numbers[i] == numbers[i - 1] + 1) continue;
    Object range = Object::newDictionary();
    range.replaceKey("/S", Object::newName("/D"));
    range.replaceKey("/St", Object::newInteger(numbers[i]));
    nums.push_back(Object::newInteger(static_cast<long long>(i)));
    nums.push_back(range);
  }
  Object labels = Object::newDictionary();
  labels.replaceKey("/Nums", Object::newArray(nums));
  return labels;
}

}  // namespace

std::string finishBook(const std::string& bytes, const BookInfo& info) {
  try {
    QPDF pdf;
    // qpdf reads from this buffer without copying it, so the bytes must outlive the QPDF object.
    pdf.processMemoryFile("handout", bytes.data(), bytes.size());
    Object root = pdf.getRoot();
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();

    root.replaceKey("/Lang", Object::newUnicodeString(info.language));
    Object viewer = Object::newDictionary();
    viewer.replaceKey("/DisplayDocTitle", Object::newBool(true));
    root.replaceKey("/ViewerPreferences", viewer);
    if (!info.pageNumbers.empty()) root.replaceKey("/PageLabels", pageLabels(info.pageNumbers));

    Object outlines = pdf.makeIndirectObject(Object::newDictionary());
    outlines.replaceKey("/Type", Object::newName("/Outlines"));
    const int open = addLevel(pdf, outlines, info.outline, pages);
    // Without a usable bookmark the catalogue gets no outline, and the reader is not told to open
    // an empty panel.
    if (open > 0) {
      outlines.replaceKey("/Count", Object::newInteger(open));
      root.replaceKey("/Outlines", outlines);
      root.replaceKey("/PageMode", Object::newName("/UseOutlines"));
    }

    Object trailer = pdf.getTrailer();
    if (!info.author.empty() && trailer.hasKey("/Info"))
      trailer.getKey("/Info").replaceKey("/Author", Object::newUnicodeString(info.author));

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // The file ID is derived from the content rather than the time, and must be chosen before
    // writing.
    writer.setDeterministicID(true);
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    // The size is passed along because PDF data may hold zero bytes.
    return {reinterpret_cast<const char*>(out->getBuffer()), out->getSize()};
  } catch (const std::exception& e) {
    throw PdfError(e.what());
  }
}

}  // namespace handout
