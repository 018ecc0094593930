#pragma once
// The window's number field: a QLineEdit where a typed comma is the decimal point and a paste
// arrives trimmed of the blanks and line breaks that spreadsheets and documents bring along.
// What then enters the field goes through the element's number check as any change does.

#include <QClipboard>
#include <QLineEdit>

namespace ui {

class NumberEdit final : public QLineEdit {
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    // Pastes from the clipboard (or the selection, for the middle mouse button) as one change.
    void pasteNumber(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static QString cleaned(const QString& pasted);
};

}  // namespace ui
