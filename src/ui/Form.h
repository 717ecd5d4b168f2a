#pragma once
// The base of every window. A window is created on first touch, and its
// Form_Load runs then (see forms::get); it is destroyed when unloaded.
//
// Closing is told apart explicitly: the candidate's close box arrives as
// UnloadMode::User, forms::unload() by the program as UnloadMode::Program.

#include <QMainWindow>

#include <functional>

enum class UnloadMode { User, Program };

class Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Runs once, right after the window is created by forms::get.
    virtual void Form_Load() {}
    // Asked before the window goes; returning true keeps it open.
    virtual bool Form_QueryUnload(UnloadMode mode) { return false; }
    // Runs when the window goes, after Form_QueryUnload agreed.
    virtual void Form_Unload() {}
    // Runs whenever the window's size or state changes.
    virtual void Form_Resize() {}

    // The area the window's controls are placed on, in twips.
    QWidget* client() const { return m_client; }
    // Sets the window's inner size in twips (the twips of the outer frame are
    // the platform's business).
    void setClientSize(int widthTwips, int heightTwips);
    // Whether the window is shown modally (see forms::showModal).
    bool isShownModal() const { return m_modal; }
    // Centres the window on the screen it is on.
    void centreOnScreen();

    // Window state as the digit the program records: "0" normal, "1"
    // minimised, "2" maximised.
    QString windowStateDigit() const;
    void setWindowStateDigit(const QString& digit);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    friend struct FormsAccess;
    QWidget* m_client;
    bool m_unloading = false;
    bool m_modal = false;
    std::function<void()> m_onModalClose;
};
