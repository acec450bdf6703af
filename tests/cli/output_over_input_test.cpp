// No subcommand writes over what it reads: an output that is one of the command's inputs, by any name of
// it, is a wrong command line (exit 2) and nothing is written; a wrong kind of output name is one too.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <filesystem>

#include "cli_test_support.h"
#include "document/paths.h"

namespace mirelo::cli::testing {
namespace {

// The scratch folder holds d.json (model K10, slot 1: pic.bmp), pic.bmp and boot.ani built from them.
class OutputOverInput : public CliTest {
 public:
  // Runs before every test here and needs this order: build reads both the picture and the
  // description. A failed build ends the test before its body, so no case runs without boot.ani.
  void SetUp() override {
    WriteBmp(QStringLiteral("pic.bmp"), 13, 9, 0xA5);
    Describe(QStringLiteral("pic.bmp"));
    ASSERT_EQ(RunCli({QStringLiteral("build"), Path(QStringLiteral("d.json")), QStringLiteral("-o"),
                      Path(QStringLiteral("boot.ani"))})
                  .Code,
              0);
  }
  // Called again from a prepare function, it rewrites d.json to name another picture. boot.ani is
  // not rebuilt and still holds pic.bmp.
  void Describe(const QString& picture) {
    WriteDescription(
        QJsonObject{{QStringLiteral("model"), QStringLiteral("K10")},
                    {QStringLiteral("slots"),
                     QJsonArray{QJsonObject{{QStringLiteral("slot"), 1}, {QStringLiteral("picture"), picture}}}}});
  }
  // A hard link is a second name with equal standing for the same file, so comparing path texts
  // can't reveal it; the command has to compare the files themselves. This overload throws when
  // the link can't be made, which fails the test.
  void HardLink(const QString& from, const QString& to) {
    std::filesystem::create_hard_link(ToFsPath(Path(from)), ToFsPath(Path(to)));
  }
  void Bmp(const QString& name) { WriteBmp(name, 8, 8); }
  // Makes one level only, and has to run before a file or link is put into the folder.
  void Folder(const QString& name) { QDir(dir_.path()).mkdir(name); }

 protected:
  // Every file of the folder, with its bytes.
  std::map<QString, Bytes> Files() const {
    // Keyed by name, so two snapshots compare equal whatever order the folder lists its entries
    // in.
    std::map<QString, Bytes> files;
    QDir d(dir_.path());
    for (const QString& name : d.entryList(QDir::Files)) files[name] = ReadBytes(d.filePath(name));
    // One level down is enough: the prepare functions put files no deeper than frames/ and out/.
    for (const QString& sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      for (const QString& name : QDir(d.filePath(sub)).entryList(QDir::Files)) {
        // The key keeps the subfolder, so out/picture01.bmp can't take the place of a
        // picture01.bmp in the folder itself.
        files[sub + u'/' + name] = ReadBytes(d.filePath(sub + u'/' + name));
      }
    }
    return files;
  }
};

// One refused command line. The cases are built before any fixture exists, so the scratch path
// can't be in them yet and the arguments carry a placeholder.
struct OverInputCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold letters and digits
  // only.
  const char* Name;
  // Null when the files from SetUp are enough.
  void (*Prepare)(OutputOverInput& t);  // more files, links or a description that names them
  std::vector<const char*> Args;        // "{dir}" is the scratch folder
  // Text that must occur somewhere in the error output; it tells a wrong kind of name from an
  // output that is an input.
  const char* Message;
};
void PrintTo(const OverInputCase& c, std::ostream* os) { *os << c.Name; }

// The parameter is added here and not in OutputOverInput, so the plain TEST_F at the end can use
// the same fixture without one.
class OutputOverInputRefused : public OutputOverInput, public ::testing::WithParamInterface<OverInputCase> {};

TEST_P(OutputOverInputRefused, outputIsAnInputOrNotItsKind_usageErrorAndNothingWritten) {
  const OverInputCase& c = GetParam();
  if (c.Prepare) c.Prepare(*this);
  // Taken after Prepare, so its files count as already there. Comparing names and bytes afterwards
  // catches an overwritten input as well as a new file left behind.
  const std::map<QString, Bytes> before = Files();
  QStringList args;
  for (const char* a : c.Args) args.push_back(QString::fromUtf8(a).replace(QStringLiteral("{dir}"), dir_.path()));
  const CliResult r = RunCli(args);
  // 2 is a wrong command line; a command that started and then failed gives 1.
  EXPECT_EQ(r.Code, 2) << r.Err;
  EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
  EXPECT_EQ(Files(), before);
}

// A bitmap under an .ani name: the output passes the check of its ending, so only the check
// against the inputs can refuse it. The command line names just d.json, so the picture has to be
// found through the description.
void PictureNamedAni(OutputOverInput& t) {
  t.Bmp(QStringLiteral("logo.ani"));
  t.Describe(QStringLiteral("logo.ani"));
}
void DescriptionLinkedAsAni(OutputOverInput& t) { t.HardLink(QStringLiteral("d.json"), QStringLiteral("d.ani")); }
void AnimationLinkedAsGif(OutputOverInput& t) { t.HardLink(QStringLiteral("boot.ani"), QStringLiteral("boot.gif")); }
void PictureNamedGif(OutputOverInput& t) {
  t.Bmp(QStringLiteral("logo.gif"));
  t.Describe(QStringLiteral("logo.gif"));
}
// Render is given only the folder, yet frame-00001.png is the name of its first frame, so the
// clash shows only once the names it will write are known.
void PictureAmongFrames(OutputOverInput& t) {
  t.Folder(QStringLiteral("frames"));
  t.Bmp(QStringLiteral("frames/frame-00001.png"));
  t.Describe(QStringLiteral("frames/frame-00001.png"));
}
// picture01.bmp is the name extract gives the picture of slot 1, the one slot in boot.ani.
void AnimationLinkedAsPicture(OutputOverInput& t) {
  t.Folder(QStringLiteral("out"));
  t.HardLink(QStringLiteral("boot.ani"), QStringLiteral("out/picture01.bmp"));
}
void AnimationLinkedAsDescription(OutputOverInput& t) {
  t.Folder(QStringLiteral("out"));
  t.HardLink(QStringLiteral("boot.ani"), QStringLiteral("out/description.json"));
}

constexpr const char* kReplaces = "which this command reads";

// The first case is both an input and of the wrong kind, and expects the message about the ending.
// The case with frames/../ goes through a folder that PictureNamedAni doesn't make, so the match
// may not depend on that folder existing.
INSTANTIATE_TEST_SUITE_P(
    Subcommands, OutputOverInputRefused,
    ::testing::Values(
        OverInputCase{
            "buildOverDescription", nullptr, {"build", "{dir}/d.json", "-o", "{dir}/d.json"}, "ending in .ani"},
        OverInputCase{"buildToOtherKind", nullptr, {"build", "{dir}/d.json", "-o", "{dir}/boot.bin"}, "ending in .ani"},
        OverInputCase{
            "buildOverPicture", PictureNamedAni, {"build", "{dir}/d.json", "-o", "{dir}/logo.ani"}, kReplaces},
        OverInputCase{"buildOverPictureOtherSpelling",
                      PictureNamedAni,
                      {"build", "{dir}/d.json", "-o", "{dir}/./frames/../logo.ani"},
                      kReplaces},
        OverInputCase{"buildOverLinkOfDescription",
                      DescriptionLinkedAsAni,
                      {"build", "{dir}/d.json", "-o", "{dir}/d.ani"},
                      kReplaces},
        OverInputCase{"convertOverItsPicture", nullptr, {"convert", "{dir}/pic.bmp", "-o", "{dir}/pic.bmp"}, kReplaces},
        OverInputCase{"convertOverItsPictureOtherSpelling",
                      nullptr,
                      {"convert", "{dir}/pic.bmp", "-o", "{dir}/./pic.bmp"},
                      kReplaces},
        OverInputCase{"renderGifOverAnimation",
                      AnimationLinkedAsGif,
                      {"render", "{dir}/boot.ani", "-o", "{dir}/boot.gif"},
                      kReplaces},
        OverInputCase{
            "renderGifOverPicture", PictureNamedGif, {"render", "{dir}/d.json", "-o", "{dir}/logo.gif"}, kReplaces},
        OverInputCase{"renderFramesOverPicture",
                      PictureAmongFrames,
                      {"render", "{dir}/d.json", "-o", "{dir}/frames/"},
                      kReplaces},
        OverInputCase{"extractPictureOverAnimation",
                      AnimationLinkedAsPicture,
                      {"extract", "{dir}/boot.ani", "-o", "{dir}/out"},
                      kReplaces},
        OverInputCase{"extractDescriptionOverAnimation",
                      AnimationLinkedAsDescription,
                      {"extract", "{dir}/boot.ani", "-o", "{dir}/out"},
                      kReplaces}),
    [](const auto& info) { return std::string(info.param.Name); });

// The folder of the input is no input: extracting or rendering beside it is what people do.
TEST_F(OutputOverInput, outputBesideItsInput_isWritten) {
  // The order matters: extract writes the description.json that the last command builds from. That
  // build then replaces boot.ani, which is an input of the first command but not of its own.
  for (const QStringList& args :
       {QStringList{QStringLiteral("extract"), Path(QStringLiteral("boot.ani")), QStringLiteral("-o"), dir_.path()},
        QStringList{QStringLiteral("render"), Path(QStringLiteral("d.json")), QStringLiteral("-o"), dir_.path() + u'/'},
        QStringList{QStringLiteral("build"), Path(QStringLiteral("description.json")), QStringLiteral("-o"),
                    Path(QStringLiteral("boot.ani"))}}) {
    const CliResult r = RunCli(args);
    // Allows 0 and 1 but not 2, the code of a refused command line.
    EXPECT_LE(r.Code, 1) << args.join(u' ').toStdString() << "\n" << r.Err;
    EXPECT_EQ(r.Err.find(kReplaces), std::string::npos) << r.Err;
  }
  // frames.txt can only come from render and picture01.bmp only from extract, so both really wrote
  // into the folder of their input.
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("frames.txt"))));
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("picture01.bmp"))));
}

}  // namespace
}  // namespace mirelo::cli::testing
