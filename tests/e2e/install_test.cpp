// The project installs with cmake --install and packs into a Debian package
// that installs into a temporary root, both with the CUPS filter, its type and
// conversion and the forms queue's model where CUPS looks for them; the man
// pages (one per program, and bvform(5)) render without warnings and cover
// every option and variable the programs' --help names, and each --help names
// its page.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using bvtest::TempDir;

const char* const kPrograms[] = {"bvprint", "bvpreview", "bvconfig", "bvform", "bvrender"};

bvtest::RunResult run(const std::string& program, const std::vector<std::string>& args,
                      std::map<std::string, std::string> env = {}) {
  bvtest::RunOptions o;
  o.env = std::move(env);
  o.timeout_s = 240;
  return bvtest::run_program(program, args, o);
}

void expect_versions(const fs::path& bin) {
  for (const char* program : kPrograms) {
    auto r = run((bin / program).string(), {"--version"});
    EXPECT_EQ(r.status, 0) << program << ": " << r.err;
    EXPECT_EQ(r.out, std::string(program) + " " + BV_VERSION_TEXT + "\n");
  }
}

TEST(Install, CmakeInstallPutsProgramsAndManPagesUnderThePrefix) {
  TempDir prefix;
  auto r = run(CMAKE_PATH, {"--install", BV_BINARY_DIR, "--prefix", prefix.path().string()});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  expect_versions(prefix / "bin");
  for (const char* program : kPrograms)
    EXPECT_TRUE(fs::exists(prefix / "share/man/man1" / (std::string(program) + ".1.gz"))) << program;
  EXPECT_TRUE(fs::exists(prefix / "share/man/man5/bvform.5.gz"));
  EXPECT_TRUE(fs::exists(prefix / "share/doc/brevano-output/examples/demo/DEMO.FRM"));
  auto filter = run((prefix / "lib/cups/filter/bvrender").string(), {"--version"});
  EXPECT_EQ(filter.out, std::string("bvrender ") + BV_VERSION_TEXT + "\n") << filter.err;
  for (const char* file : {"share/cups/mime/brevano.types", "share/cups/mime/brevano.convs",
                           "share/cups/model/brevano-forms.ppd"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
}

TEST(Install, DebianPackageInstallsIntoATemporaryRoot) {
  TempDir work;
  auto r = run(CPACK_PATH, {"-G", "DEB", "-B", (work / "pack").string(), "--config",
                            std::string(BV_BINARY_DIR) + "/CPackConfig.cmake"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const fs::path deb = work / "pack" / ("brevano-output_" + std::string(BV_VERSION_TEXT) + "_amd64.deb");
  ASSERT_TRUE(fs::exists(deb)) << r.out;

  auto depends = run("/usr/bin/dpkg-deb", {"--field", deb.string(), "Depends"});
  ASSERT_EQ(depends.status, 0) << depends.err;
  for (const char* library : {"libc6", "libncursesw6", "libstdc++6"})
    EXPECT_NE(depends.out.find(library), std::string::npos) << depends.out;

  auto extracted = run("/usr/bin/dpkg-deb", {"-x", deb.string(), (work / "root").string()});
  ASSERT_EQ(extracted.status, 0) << extracted.err;
  expect_versions(work / "root/usr/bin");
  for (const char* program : kPrograms)
    EXPECT_TRUE(fs::exists(work / "root/usr/share/man/man1" / (std::string(program) + ".1.gz"))) << program;
  EXPECT_TRUE(fs::exists(work / "root/usr/share/man/man5/bvform.5.gz"));

  // The package's list of files (what dpkg -L lists once it is installed)
  // holds the filter, the type and its conversion, and the model, in CUPS's
  // own folders; the model passes cupstestppd, its filter found in the root.
  auto contents = run("/usr/bin/dpkg-deb", {"--contents", deb.string()});
  ASSERT_EQ(contents.status, 0) << contents.err;
  for (const char* file : {"./usr/lib/cups/filter/bvrender", "./usr/share/cups/mime/brevano.types",
                           "./usr/share/cups/mime/brevano.convs", "./usr/share/cups/model/brevano-forms.ppd"})
    EXPECT_NE(contents.out.find(std::string(file) + "\n"), std::string::npos) << file << " not in\n" << contents.out;
  auto checked = run("/usr/bin/cupstestppd", {"-R", (work / "root").string(),
                                              (work / "root/usr/share/cups/model/brevano-forms.ppd").string()});
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
}

// man --warnings: groff's warnings are the test's failures.
bvtest::RunResult render_man_page(const std::string& page) {
  return run("/usr/bin/man", {"--warnings", "-l", std::string(BV_BINARY_DIR) + "/man/" + page},
             {{"MANWIDTH", "80"}, {"LC_ALL", "C.UTF-8"}});
}

// scdoc leaves an underline inside a word as it stands: LPT_n_.
void expect_no_markup_left(const std::string& page, const std::string& rendered) {
  std::smatch markup;
  EXPECT_FALSE(std::regex_search(rendered, markup, std::regex("_[a-z]+_"))) << page << ": " << markup.str();
}

TEST(ManPages, RenderWithoutWarningsAndCoverTheHelp) {
  const std::regex named(R"(--[a-z]+|/[A-Z]+\b|BV_[A-Z_]*[A-Z])");
  for (const char* program : kPrograms) {
    auto man = render_man_page(std::string(program) + ".1");
    EXPECT_EQ(man.status, 0) << program;
    EXPECT_EQ(man.err, "") << program << ": groff warned";
    expect_no_markup_left(program, man.out);
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES", "EXIT STATUS", "EXAMPLES"})
      EXPECT_NE(man.out.find("\n" + std::string(section) + "\n"), std::string::npos) << program << " lacks " << section;

    const std::string help = run(std::string(BV_BINARY_DIR) + "/bin/" + program, {"--help"}).out;
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), named); it != std::sregex_iterator(); ++it)
      names.insert(it->str());
    for (const std::string& name : names)
      EXPECT_NE(man.out.find(name), std::string::npos) << program << "'s man page does not mention " << name;
    EXPECT_NE(help.find("See " + std::string(program) + "(1)"), std::string::npos)
        << program << "'s --help does not name its man page:\n"
        << help;
  }
}

TEST(ManPages, TheFormNotationRendersWithoutWarnings) {
  auto man = render_man_page("bvform.5");
  EXPECT_EQ(man.status, 0);
  EXPECT_EQ(man.err, "") << "groff warned";
  expect_no_markup_left("bvform.5", man.out);
  for (const char* section : {"NAME", "DESCRIPTION", "FORM SETS", "EXAMPLE", "SEE ALSO"})
    EXPECT_NE(man.out.find("\n" + std::string(section) + "\n"), std::string::npos) << "no " << section;
}

}  // namespace
