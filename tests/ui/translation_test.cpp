// Qt's own dialogs and menus in Russian once the program has loaded Qt's catalogue, and the
// fields' cleaned paste still found in their translated context menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "ui/number_edit.h"
#include "ui/qt_translations.h"

namespace {

class QtTranslationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        translator = ui::installQtTranslations();
        ASSERT_NE(translator, nullptr) << "Qt's Russian catalogue is missing (Debian: qt6-translations-l10n)";
    }
    // The other tests of this program see Qt as it is without the catalogue.
    void TearDown() override {
        if (translator) QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QTranslator* translator = nullptr;
};

TEST_F(QtTranslationsTest, StandardButtonsAndTheFileDialogSpeakRussian) {
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Сохранить"));

    QMessageBox box(QMessageBox::Question, QStringLiteral("Т"), QStringLiteral("Т"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Да"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Нет"));

    // Qt's own file dialog (the one a session without a desktop's portal gets).
    QFileDialog files(nullptr, QStringLiteral("Т"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    auto* nameLabel = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(nameLabel, nullptr);
    EXPECT_EQ(nameLabel->text().remove(QLatin1Char('&')), QStringLiteral("Имя файла:"));
}

TEST_F(QtTranslationsTest, TheTranslatedContextMenuStillPastesACleanedNumber) {
    ui::NumberEdit field;
    field.show();
    QGuiApplication::clipboard()->setText(QStringLiteral(" 4,2\n"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, field.rect().center(),
                                field.mapToGlobal(field.rect().center()));
    QApplication::sendEvent(&field, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')), QStringLiteral("Вставить"));
    paste->trigger();
    menu->close();
    EXPECT_EQ(field.text(), QStringLiteral("4.2"));
}

}  // namespace
