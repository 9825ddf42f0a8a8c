#pragma once
// Base of every dialog window: the load/activate/deactivate/unload handlers that the
// windows implement, run at the same moments for real runs and for test hooks.

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

class QKeyEvent;

namespace ui {

// Enter (either key) pressed while a button of `window` holds the focus clicks that button, as on
// the desktop's own dialogs, in every window of the program (the main window too, whose buttons
// stand in no dialog). True when it did; the key is then taken.
bool enterPressesFocusedButton(QKeyEvent* e, QWidget* window);

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Runs Form_Load once (showModal calls it before showing the window).
    void load();
    bool isLoaded() const { return m_loaded; }
    // Closes the window as the program's own unload does (no QueryUnload question).
    void Unload();
    bool isUnloaded() const { return m_unloaded; }
    // The user closed the window (close box, Esc) rather than the program's Unload().
    bool closedByUser() const { return m_userClose; }
    // The window is closing or closed (its QueryUnload or Unload handlers may be running).
    bool isClosing() const { return m_closing || m_unloaded; }

    // Runs the activation handler as if the window became active again (showModal
    // calls it when a child window closes; tests may call it).
    void activate() { Form_Activate(); }

    // Task windows stand over the main window and step aside while a child window
    // of theirs is open; dialogs placed by form_haichi do not.
    void setStepsAsideForChildren(bool on) { m_stepAside = on; }
    bool stepsAsideForChildren() const { return m_stepAside; }
    // A small dialog that asks one thing for the window that opens it stands centred over
    // that window, which stays where it is (it does not step aside for this child).
    void setStandsOverCaller(bool on) { m_overCaller = on; }
    bool standsOverCaller() const { return m_overCaller; }

    // The window's own way out (its 閉じる, where that leads back to a previous view): Esc and
    // the close box then do exactly what a click on it does, instead of closing the window
    // by themselves. While the button is disabled they close the window as usual.
    void setCloseCommand(QPushButton* button);
    // A command that runs once per opening (解除, 追加), disabled once it has run: the focus goes to
    // the window's way out (its close command), however the command was pressed and wherever the
    // focus stood (an access key leaves it in the list or on the help button), never to what
    // follows in the tab order, so that Enter then leaves the window.
    void doneWith(QPushButton* command);

    // How what was typed in the window would go: the window closed, or an entry of it taken back
    // (a record editor's ｷｬﾝｾﾙ during 追加 or 編集).
    enum class Leaving { Closing, Cancelling };
    // Whether the window may be left so now: nothing typed in it would be lost (unstoredTyping),
    // or はい to the question that names what would and that it cannot be undone, いいえ first,
    // so that Enter, Escape and Alt+N keep the window as it was, the typing in place. Escape and
    // the close box ask it; a window's own キャンセル or 閉じる asks it before it closes the
    // window, a record editor's ｷｬﾝｾﾙ before it takes the entry back.
    bool mayLeave(Leaving how);
    bool mayClose() { return mayLeave(Leaving::Closing); }
    // What the window holds typed and not stored, that closing it would lose, as the question
    // names it (「基本設定に入力した内容」); empty when nothing would be lost.
    virtual QString unstoredTyping() const { return {}; }

    // What the window's own controls that take input show now (texts, check and option states, the
    // entries chosen in its lists), in the order the window made them: taken when typing begins
    // and compared later, it tells whether anything was typed or chosen since.
    QStringList shownInput() const;

    // The help context id of the window's help button (0: none).
    int helpContextId() const { return m_helpId; }
    void setHelpContextId(int id) { m_helpId = id; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // A close asked by the user (close box, Esc); set cancel to keep the window open.
    virtual void Form_QueryUnload(bool& cancel) { (void)cancel; }
    // The command that stores it, and what that command does with it, as the question names them
    // (「更新」 and 「保存」 unless the window says otherwise).
    struct KeptBy {
        QString command;
        QString verb;
    };
    virtual KeptBy keptBy() const { return {QStringLiteral("更新"), QStringLiteral("保存")}; }
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;
    void done(int r) override;

private:
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_programClose = false;
    bool m_userClose = false;
    bool m_closing = false;
    bool m_stepAside = false;
    bool m_overCaller = false;
    int m_helpId = 0;
    QPointer<QPushButton> m_closeCommand;
};

}  // namespace ui
