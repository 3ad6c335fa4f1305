// A library preloaded into a Qt program to time its start-up: it ends the program once the first window is shown.
//
// LD_PRELOAD=libvelquor_startup_probe.so registers a start-up routine with
// QCoreApplication that watches every event. When the first window has been exposed and
// the event loop has handled that (so its first paint is done), the probe appends one line
// to the file named by VELQUOR_PROBE_OUT:
//     <milliseconds since VELQUOR_PROBE_T0_NS on CLOCK_MONOTONIC> <peak resident KiB> <window size> <window title>
// and ends the process at once, without tearing anything down. The program itself needs
// no change, and every program measured goes through the same steps.
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

long PeakResidentKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    }
    std::fclose(status);
    return kib;
}

[[noreturn]] void ReportAndExit(const QByteArray& window)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double nowNs = static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
    const char* start = std::getenv("VELQUOR_PROBE_T0_NS");
    const double elapsedMs = start ? (nowNs - std::strtod(start, nullptr)) / 1e6 : -1.0;
    const long peak = PeakResidentKiB();
    if (const char* out = std::getenv("VELQUOR_PROBE_OUT")) {
        if (std::FILE* file = std::fopen(out, "a")) {
            std::fprintf(file, "%.3f %ld %s\n", elapsedMs, peak, window.constData());
            std::fclose(file);
        }
    }
    _exit(0);
}

class FirstExposeProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow*>(watched)->isExposed()) {
            m_seen = true;
            const QWindow* window = static_cast<QWindow*>(watched);
            const QByteArray described = QByteArray::number(window->width()) + 'x'
                                         + QByteArray::number(window->height()) + ' ' + window->title().toUtf8();
            // Queued: runs after the expose event, and with it the first paint, is handled.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [described] { ReportAndExit(described); },
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void InstallProbe()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstExposeProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
