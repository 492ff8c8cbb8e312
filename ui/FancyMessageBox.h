#pragma once
// The program's message box functions. Every question and notice goes
// through them; they take the system message box's style flags and return
// its button results. The box is modal; called from a worker thread, it is
// shown by the user-interface thread while the worker waits.
#include <QString>
#include <functional>

enum FancyMessageFlags : unsigned {
    FancyButtonsOk = 0x0,       // one button: OK
    FancyButtonsYesNo = 0x4,    // Yes (left, the default) and No (right)
    FancyButtonsCustom = 0x7,   // the caller's captions: right first, left second
    FancyButtonMask = 0xF,
    FancyIconError = 0x10,
    FancyIconQuestion = 0x20,
    FancyIconExclamation = 0x30,
    FancyIconInformation = 0x40,
    FancyIconCustom = 0x80,     // the caller's picture name
    FancyIconMask = 0xF0,
    FancyDefaultLeft = 0x100,   // the left button has the focus (always so for Yes/No)
    FancyCloseBox = 0x400,      // a close cross at the top right
};

enum FancyMessageResult : int {
    FancyResultOk = 1,     // IDOK: the right button when the flags are 0
    FancyResultCancel = 2, // IDCANCEL: Escape, the close cross, or the left button when the flags are 0
    FancyResultYes = 6,    // IDYES: the left button
    FancyResultNo = 7,     // IDNO: the right button
};

// "|" in the text is a line break. A null or empty caption falls back to
// the button set's own captions (or hides the left button of set 7).
int ShowFancyMessageBox(const QString& text, unsigned flags, const QString& iconName = QString(),
                        const QString& rightCaption = QString(), const QString& leftCaption = QString());
// Texts by their numbers in the text table; a button number 0 gives no caption.
int ShowFancyMessageBoxById(int textNumber, unsigned flags, const QString& iconName = QString(),
                            int rightNumber = 0, int leftNumber = 0);
// With a bold caption line above the text.
int ShowFancyMessageBoxWithCaption(const QString& caption, const QString& text, unsigned flags,
                                   const QString& iconName = QString(),
                                   const QString& rightCaption = QString(),
                                   const QString& leftCaption = QString());
int ShowFancyMessageBoxWithCaptionById(int captionNumber, int textNumber, unsigned flags,
                                       const QString& iconName = QString(),
                                       const QString& rightCaption = QString(),
                                       const QString& leftCaption = QString());

// The system's text for an error number, cut at its first line break;
// "UNKNOWN ERROR" when the system has none.
QString FormatSystemErrorText(int errorCode);

// Makes this message box the shell's way of telling the user things (the
// handler of app/AppMessageBox.h). The program calls it once at start.
void InstallFancyMessageBoxHandler();

// What a box would have shown; tests of other windows install a hook that
// answers in place of the user.
struct FancyMessageRequest
{
    QString caption;
    QString text; // with "|" still in it
    unsigned flags = 0;
    QString iconName;
    QString rightCaption;
    QString leftCaption;
};
using FancyMessageBoxHook = std::function<int(const FancyMessageRequest&)>;
// Installs the hook (an empty one shows boxes again); returns the previous.
FancyMessageBoxHook SetFancyMessageBoxHook(FancyMessageBoxHook hook);
