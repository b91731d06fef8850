// The dialog port for tests: answers every dialog from a queue of scripted
// answers and records what was shown (text, caption, icon, buttons, default
// button; titles, prompts and start values; the file dialogs' requests).
//
// Without a waiting answer a message box answers with its default button and
// every other dialog is cancelled; the record then says it was not answered.
// An answer of the wrong kind for the dialog shown stays in the queue and is
// noted in Problems(), so a test that scripts the wrong order fails visibly.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/UserDialogs.h"

class ScriptedDialogs : public UserDialogs {
 public:
  enum class Kind { Message, Text, OpenFile, SaveFile, Folder, Font, Color, Print };

  struct Shown {
    Kind kind = Kind::Message;
    // Message boxes.
    Message message;
    DialogButtons buttons = DialogButtons::Ok;
    DialogButton defaultButton = DialogButton::None;
    // Input boxes: title, prompt, start value. The folder chooser: the caption
    // in `title` and the start folder in `startValue`.
    std::string title;
    std::string prompt;
    std::string startValue;
    FileDialogRequest file;  // file dialogs
    FontChoice font;         // the font dialog's start
    ColorRef color = 0;      // the colour dialog's start
    PrintSettings print;     // the print dialog's start
    bool answered = false;   // a scripted answer was taken
  };

  // Queue the answer for the next dialog.
  void AnswerButton(DialogButton button);
  void AnswerText(std::string text);
  void AnswerFile(FileChoice choice);
  void AnswerFolder(std::string folder);
  void AnswerFont(FontChoice font);
  void AnswerColor(ColorRef color);
  void AnswerPrint(PrintSettings settings);
  // The next dialog, of whatever kind, is cancelled (a message box answers
  // Cancel when it has that button, else None as if closed).
  void CancelNext();

  const std::vector<Shown>& History() const { return shown_; }
  // The message boxes shown, in order.
  std::vector<Message> Messages() const;
  // The last dialog shown; nullptr when none was.
  const Shown* Last() const { return shown_.empty() ? nullptr : &shown_.back(); }
  std::size_t PendingAnswers() const { return answers_.size(); }
  const std::vector<std::string>& Problems() const { return problems_; }
  // Forgets what was shown and every waiting answer.
  void Clear();

  DialogButton ShowMessage(const Message& message, DialogButtons buttons = DialogButtons::Ok,
                           DialogButton defaultButton = DialogButton::None) override;
  std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                     const std::string& startValue) override;
  std::optional<FileChoice> AskOpenFile(const FileDialogRequest& request) override;
  std::optional<FileChoice> AskSaveFile(const FileDialogRequest& request) override;
  std::optional<std::string> AskFolder(const std::string& caption, const std::string& startFolder) override;
  std::optional<FontChoice> AskFont(const FontChoice& start) override;
  std::optional<ColorRef> AskColor(ColorRef start) override;
  std::optional<PrintSettings> AskPrint(const PrintSettings& start) override;

 private:
  struct Answer {
    bool cancel = false;  // fits any dialog
    Kind kind = Kind::Message;
    DialogButton button = DialogButton::None;
    std::string text;  // input box and folder
    FileChoice file;
    FontChoice font;
    ColorRef color = 0;
    PrintSettings print;
  };
  // The waiting answer when it fits a dialog of `kind`; records `shown`.
  const Answer* Take(Kind kind, Shown shown);
  // Kinds whose answers fit each other: both file dialogs take a file.
  static bool Fits(Kind answer, Kind dialog);

  std::deque<Answer> answers_;
  Answer taken_;
  std::vector<Shown> shown_;
  std::vector<std::string> problems_;
};
