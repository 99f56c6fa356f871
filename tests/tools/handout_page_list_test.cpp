// The handout's --pages list read against a book: what it picks, and what it refuses with the
// offending part named. No display.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tools/handout/page_list.h"

namespace {

// A book of pages 1 to 10 in a volume of 15 pages, as the footing volume is.
const std::vector<int> kBook = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int kLastPage = 15;

handout::PageListResult parse(const std::string& list) {
  return handout::parsePageList(list, kBook, kLastPage, "lorvane");
}

struct Picked {
  const char* list;
  std::vector<int> pages;
};

class PageListPicks : public ::testing::TestWithParam<Picked> {};

TEST_P(PageListPicks, InBookOrderEachOnce) {
  const auto r = parse(GetParam().list);
  ASSERT_TRUE(std::holds_alternative<std::vector<int>>(r)) << std::get<handout::PageListError>(r).message;
  EXPECT_EQ(std::get<std::vector<int>>(r), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(Lists, PageListPicks,
                         ::testing::Values(Picked{"3", {3}}, Picked{"1,3-5,10", {1, 3, 4, 5, 10}},
                                           Picked{"5-6,3", {3, 5, 6}}, Picked{"2,2,1-3", {1, 2, 3}},
                                           Picked{"1-10", kBook}, Picked{"7-7", {7}}, Picked{"007", {7}}));

struct Refused {
  const char* list;
  const char* named;  // what the message must name
};

class PageListRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(PageListRefuses, NamingTheOffendingPart) {
  const auto r = parse(GetParam().list);
  ASSERT_TRUE(std::holds_alternative<handout::PageListError>(r)) << GetParam().list;
  const std::string& message = std::get<handout::PageListError>(r).message;
  EXPECT_NE(message.find(GetParam().named), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PageListRefuses,
    ::testing::Values(Refused{"", "empty"}, Refused{"1,", "empty item at the end"},
                      Refused{",1", "empty item at the start"}, Refused{"1,,2", "empty item after \"1,\""},
                      Refused{"+3", "\"+3\""}, Refused{"-3", "\"-3\""}, Refused{"3-", "\"3-\""},
                      Refused{"1-2-3", "\"1-2-3\""}, Refused{" 1", "\" 1\""}, Refused{"1 ", "\"1 \""},
                      Refused{"x", "\"x\""}, Refused{"1.5", "\"1.5\""}, Refused{"4-2", "\"4-2\" runs backwards"},
                      // Outside the book, one wording: below 1, a page of the volume that no
                      // reader reaches (alone or in a range), past the volume's last page however
                      // large (never wrapped round).
                      Refused{"0", "there is no page 0 in the lorvane book (pages 1-10)"},
                      Refused{"0-3", "there is no page 0 in the lorvane book (pages 1-10)"},
                      Refused{"12", "there is no page 12 in the lorvane book (pages 1-10)"},
                      Refused{"15", "there is no page 15 in the lorvane book (pages 1-10)"},
                      Refused{"9-11", "there is no page 11 in the lorvane book (pages 1-10)"},
                      Refused{"16", "there is no page 16 in the lorvane book (pages 1-10)"},
                      Refused{"4294967297", "there is no page 4294967297 in"},
                      Refused{"18446744073709551617", "there is no page 18446744073709551617 in"},
                      Refused{"1-2000000000", "there is no page 2000000000 in"},
                      Refused{"99999999999999999999999999-1", "there is no page 99999999999999999999999999 in"}));

// A book with pages left out names its pages in runs.
TEST(PageListRefuses, NamesABookWithGapsInRuns) {
  const auto r = handout::parsePageList("4", {1, 2, 3, 5, 7, 8}, 9, "vandrel");
  ASSERT_TRUE(std::holds_alternative<handout::PageListError>(r));
  EXPECT_EQ(std::get<handout::PageListError>(r).message, "--pages: there is no page 4 in the vandrel book (pages 1-3, 5, 7-8)");
}

}  // namespace
