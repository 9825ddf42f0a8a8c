#pragma once
// The main window: five task buttons, the File and Help menus and the status bar whose
// first panel names the company in use.

#include <QMainWindow>

class frmMain01 : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain01(QWidget* parent = nullptr);

    QString panel1() const;
    void setPanel1(const QString& text);
    void setTaskButtonsEnabled(bool enabled);
    bool taskButtonsEnabled() const;
};
