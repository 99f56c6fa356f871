#pragma once
// The guided example's worked case: the student types B 2.1, d 0.3 and t 40, then clicks the
// steps in order; after each step these texts show. Shared by the tests of the step actions
// and of the page that binds them.
#include <string_view>
#include <utility>
#include <vector>

namespace tvtest {

struct WorkedStep {
  int step;
  std::vector<std::pair<std::string_view, std::string_view>> shown;
};

inline const std::vector<std::pair<std::string_view, std::string_view>> kWorkedChoices = {
    {"B", "2.1"}, {"dass", "0.3"}, {"tcm", "40"}};

inline const std::vector<WorkedStep> kWorkedExample = {
    {1, {{"P1", "40"}, {"Pd", "42"}}},
    {2, {{"Pd1", "42"}, {"fan1", "20"}, {"Bi", "2.1"}}},
    {4, {{"P2", "40"}, {"B1", "2.1"}, {"fn", "19.05"}}},
    {5, {{"B2", "2.1"}, {"bwall1", "0.3"}, {"c", "0.9"}}},
    {6, {{"fn1", "19.05"}, {"c1", "0.9"}, {"M", "7.72"}}},
    {7, {{"k11", "0.278"}, {"M1", "7.72"}, {"dm", "24.43"}}},
    {8, {{"fn2", "19.05"}, {"c2", "0.9"}, {"dass1", "0.3"}, {"Q", "11.43"}}},
    {9, {{"Q1", "11.43"}, {"qc1", "7"}, {"dsh", "0.19"}}},
    {11, {{"tcm1", "40"}, {"da", "35"}}},
    {12, {{"M2", "7.72"}, {"k21", "1200"}, {"da1", "35"}, {"Ast", "18.4"}, {"n", "17"}}},
    {13, {{"Asta", "19.22"}, {"Ac", "4000"}, {"mu", "0.48"}}},
    // 6 bars by area, 12 by spacing.
    {14, {{"Asta1", "19.22"}, {"Astd", "5.77"}, {"nd", "12"}}},
    {15, {{"QFb", "17.15"}, {"n1", "17"}, {"phi2", "12"}, {"da2", "35"}, {"qba", "8.79"}}},
};

}  // namespace tvtest
