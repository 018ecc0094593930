#pragma once
// Qt's own texts in Russian: the standard buttons of boxes and dialogs, the file dialog, the
// print dialog and preview, the fields' context menu. The program speaks Russian only, so
// they are loaded whatever the session's language (Debian: qt6-translations-l10n).

class QTranslator;

namespace ui {

// Loads Qt's Russian catalogue from Qt's translations folder and installs it on the
// application; returns it (owned by the application), or nullptr where none is found and
// Qt stays in English. Call once, after the application object and before any widget
// exists: installed later, every widget would be sent a language change.
QTranslator* installQtTranslations();

}  // namespace ui
