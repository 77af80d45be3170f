#pragma once
#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a call on the GUI thread, so a
// program asked to end (by the desktop's log-out, Ctrl+C, a closed terminal,
// kill) ends through its own Exit: settings saved, log closed. The signal
// handler only writes the signal's number into a pipe; the event loop reads
// it and makes the call. SIGUSR1, which asks for pictures of the windows,
// comes the same way. One instance at a time; the previous handlers come
// back when it goes.
class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up (or another
    // instance is active): the signals then end the program as before.
    bool Active() const { return active_; }

    // The first ending signal (TERM, INT or HUP) that came while an instance
    // was active, 0 when none did. Set by the handler itself, so a thread
    // that waits on something outside (a simulator that keeps a request
    // waiting) can give its wait up while the event loop cannot run; the
    // call on the event loop comes as well.
    static int EndAsked();

private:
    void Read();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
    bool active_ = false;
};
