// The handout's command line: what each answer says, its status, and that a refused command
// writes no file.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "fixtures/handout_fixture.h"

namespace {

// One command and the answer it must give. Both texts are matched as substrings, so a row can
// quote just the telling part of a longer message.
struct Answer {
  const char* name;
  QStringList args;  // run in an empty folder
  int status;
  const char* out;   // in standard output
  const char* err;   // in the one line of standard error; "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Answer;
// without it a failing case would print the struct's raw bytes.
void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

// Informative commands end with status 0 and refused ones with 2. TOLVENAR_VERSION must be a
// string literal, since it is joined to its neighbours at compile time.
const Answer kAnswers[] = {
    {"Help", {"--help"}, 0, "Usage: handout [options] volume", ""},
    {"HelpShort", {"-h"}, 0, "--paper <PAPER>", ""},
    {"Version", {"--version"}, 0, "handout " TOLVENAR_VERSION "\n", ""},
    {"NoVolume", {}, 2, "", "name one volume, lorvane or vandrel"},
    {"TwoVolumes", {"lorvane", "vandrel"}, 2, "", "name one volume"},
    {"UnknownVolume", {"pellamor"}, 2, "", "no volume pellamor (lorvane or vandrel)"},
    {"UnknownOption", {"lorvane", "--colour"}, 2, "", "unknown option --colour (see --help)"},
    {"UnknownShortOption", {"lorvane", "-x"}, 2, "", "unknown option -x (see --help)"},
    {"QtOption", {"lorvane", "--help-all"}, 2, "", "unknown option --help-all (see --help)"},
    {"OutputWithoutFile", {"lorvane", "-o"}, 2, "", "-o needs a value (see --help)"},
    {"EmptyOutput", {"lorvane", "--output="}, 2, "", "--output names no file"},
    {"UnknownPaper", {"lorvane", "--paper=A4"}, 2, "", "--paper takes a4, letter or screen, not \"A4\""},
    {"PagesWithoutList", {"lorvane", "--pages"}, 2, "", "--pages needs a value (see --help)"},
    {"PageOfTheVolumeOutsideTheBook", {"lorvane", "--pages", "15"}, 2, "", "--pages: there is no page 15 in the lorvane book (pages 1-10)"},
    {"PagePastTheVolume", {"lorvane", "--pages", "16"}, 2, "", "--pages: there is no page 16 in the lorvane book (pages 1-10)"},
};

class HandoutCommandLine : public ::testing::TestWithParam<Answer> {};

TEST_P(HandoutCommandLine, AnswersAndStatus) {
  const Answer& a = GetParam();
  QTemporaryDir dir;
  QProcess p;
  // A file written under a relative name lands in this fresh folder, where the last check finds
  // it.
  p.setWorkingDirectory(dir.path());
  p.start(HANDOUT_TOOL, a.args);
  // Stops the case if the tool fails to start or runs past 60 seconds, as the exit code would then
  // mean nothing.
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const QString err = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), a.status) << err.toStdString();
  EXPECT_TRUE(out.contains(a.out)) << out.toStdString();
  // Tests the first character: "" demands a silent standard error, while "name one volume" demands
  // exactly one line, newline included, that opens with the tool's name.
  if (*a.err) {
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.startsWith("handout: ")) << err.toStdString();
    EXPECT_TRUE(err.contains(a.err)) << err.toStdString();
  } else {
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
  }
  EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "a refused or informative command wrote a file";
}

// Each row's name ends its test's name, as in
// Commands/HandoutCommandLine.AnswersAndStatus/NoVolume, so names must be unique and hold no
// spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Commands, HandoutCommandLine, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
