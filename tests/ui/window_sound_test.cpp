// The window's sounds: when they are asked for relative to what the window shows, and that
// the program plays through the real service, where a file in the current folder wins.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <mutex>

#include "estimate/catalogue.h"
#include "ui/sound/qt_resource_paths.h"
#include "ui/window_session.h"
#include "window_fixture.h"

using namespace ui::testing;
using Texts = std::vector<std::string>;

namespace {

// The texts of every result label.
Texts resultTexts(const std::function<std::string(std::string_view)>& text) {
    Texts out;
    for (const estimate::Material& row : estimate::catalogue()) out.push_back(text(row.quantityLabel));
    out.push_back(text("AreaValue"));
    out.push_back(text("PerimeterValue"));
    return out;
}

// A built-in sound as the program carries it.
QByteArray builtin(std::string_view name) {
    QFile file(QString::fromStdString(ui::resources::soundPath(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the files of the sounds that would have played.
struct Played {
    std::mutex mutex;
    std::vector<QByteArray> files;
};

class RecordingOutput final : public ui::PcmOutput {
public:
    explicit RecordingOutput(std::shared_ptr<Played> played) : played_(std::move(played)) {}
    bool start(ui::PcmSound sound, bool, std::function<void()> finished) override {
        {
            const std::lock_guard lock(played_->mutex);
            played_->files.emplace_back(reinterpret_cast<const char*>(sound.file.data()),
                                        static_cast<qsizetype>(sound.file.size()));
        }
        if (finished) finished();
        return true;
    }
    void stop() override {}

private:
    std::shared_ptr<Played> played_;
};

}  // namespace

TEST_F(WindowTest, PressingCalculateWritesEveryResultBeforeItsSound) {
    start();
    typeInto("LengthEdit", "4.2");
    typeInto("WidthEdit", "3.6");
    auto read = [this](std::string_view name) { return text(name); };
    Texts atSound;
    sounds.played.clear();
    sounds.onPlay = [&](const std::string& name) {
        if (name == "WAVE1") atSound = resultTexts(read);
    };
    click("CalculateButton");
    EXPECT_EQ(sounds.played, Texts{"WAVE1"});
    const Texts after = resultTexts(read);
    EXPECT_EQ(atSound, after);
    for (const std::string& shown : after) EXPECT_NE(shown, "-");
}

TEST_F(WindowTest, EachAcceptedLengthChangeAsksForItsSoundAfterTheTextIsThere) {
    start();
    focus("LengthEdit");
    Texts shownAtSound;
    sounds.played.clear();
    sounds.onPlay = [&](const std::string& name) {
        EXPECT_EQ(name, "WAVE0");
        shownAtSound.push_back(text("LengthEdit"));
    };
    // "x" and "," are undone, Backspace removes the point: five accepted changes.
    for (QChar c : QStringLiteral("1x2,.")) typeChar(edit("LengthEdit"), c);
    key(Qt::Key_Backspace);
    EXPECT_EQ(shownAtSound, (Texts{"1", "12", "12.", "12"}));
    EXPECT_EQ(sounds.played.size(), 4u);
}

TEST(WindowSession, PlaysThroughTheSoundThreadAndAFileInTheCurrentFolderWins) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // A different but playable sound under the name of the calculation's one.
    const QByteArray standIn = builtin("WAVE6");
    ASSERT_FALSE(standIn.isEmpty());
    {
        QFile file(QStringLiteral("WAVE1"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(standIn);
    }
    auto played = std::make_shared<Played>();
    {
        ui::WindowSession session([played] { return std::make_unique<RecordingOutput>(played); });
        ui::CalculatorWindow& calc = session.calculator();
        calc.start();
        session.sounds().waitUntilHandledForTesting();  // a newer request would replace it
        auto* length = calc.widgetAs<QLineEdit>("LengthEdit");
        auto* width = calc.widgetAs<QLineEdit>("WidthEdit");
        length->setFocus();
        QTest::keyClicks(length, "2");
        session.sounds().waitUntilHandledForTesting();
        width->setFocus();
        QTest::keyClicks(width, "3");
        session.sounds().waitUntilHandledForTesting();
        calc.widgetAs<QAbstractButton>("CalculateButton")->click();
        session.sounds().waitUntilHandledForTesting();
        calc.window().close();
    }
    QDir::setCurrent(before);

    const std::lock_guard lock(played->mutex);
    ASSERT_EQ(played->files.size(), 4u);
    EXPECT_EQ(played->files[0], builtin("WAVE3")) << "start-up: the built-in sound";
    EXPECT_EQ(played->files[1], builtin("WAVE0"));
    EXPECT_EQ(played->files[2], builtin("WAVE2"));
    EXPECT_EQ(played->files[3], standIn) << "the file in the current folder, not the built-in WAVE1";
}
