#include "platform/ui/qt/QtStart.h"

#include <QByteArray>
#include <QString>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/ui/qt/DeferredIconStyle.h"
#include "platform/ui/qt/FontConfigWarmUp.h"

namespace platform::ui {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Qt's messages while the application is made, held until it is known whether Qt
// can start at all. Qt's own threads may report too, hence the lock.
class HeldStartMessages {
  public:
    explicit HeldStartMessages(const char* program) : m_program(program) {
        const std::lock_guard lock(s_lock);
        assert(s_active == nullptr);
        s_active = this;
        m_previous = qInstallMessageHandler(&Hold);
    }
    ~HeldStartMessages() {
        std::vector<HeldMessage> held;
        {
            const std::lock_guard lock(s_lock);
            qInstallMessageHandler(m_previous);
            s_active = nullptr;
            held.swap(m_messages);
        }
        for (const HeldMessage& message : held) Send(message);
    }
    HeldStartMessages(const HeldStartMessages&) = delete;
    HeldStartMessages& operator=(const HeldStartMessages&) = delete;

  private:
    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        HeldMessage message{type, QByteArray(context.category), text};
        {
            const std::lock_guard lock(s_lock);
            if (s_active != nullptr) {
                if (type == QtFatalMsg) s_active->GiveUp(text);
                s_active->m_messages.push_back(std::move(message));
                return;
            }
        }
        Send(message);  // came in while the start ended: it goes out as it would have
    }

    // The first message tells the cause ("could not connect to display :1"); Qt's
    // last one only that it gives up.
    [[noreturn]] void GiveUp(const QString& fatal) const {
        const QString cause = m_messages.empty() ? fatal : m_messages.front().text;
        std::fprintf(stderr, "%s: cannot open a window: %s\n", m_program,
                     qUtf8Printable(cause.simplified()));
        std::_Exit(1);
    }

    static void Send(const HeldMessage& message) {
        const QMessageLogger logger(nullptr, 0, nullptr, message.category.constData());
        const QByteArray text = message.text.toUtf8();
        switch (message.type) {
            case QtDebugMsg:
                logger.debug("%s", text.constData());
                break;
            case QtInfoMsg:
                logger.info("%s", text.constData());
                break;
            case QtWarningMsg:
                logger.warning("%s", text.constData());
                break;
            case QtCriticalMsg:
            case QtFatalMsg:
                logger.critical("%s", text.constData());
                break;
        }
    }

    static inline std::mutex s_lock;  // guards s_active and its messages
    static inline HeldStartMessages* s_active = nullptr;
    const char* m_program;
    QtMessageHandler m_previous = nullptr;
    std::vector<HeldMessage> m_messages;
};

const char* ProgramName(char** argv) {
    const char* slash = std::strrchr(argv[0], '/');
    return slash != nullptr ? slash + 1 : argv[0];
}

}  // namespace

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv) {
    const FontConfigWarmUp fonts;
    const HeldStartMessages held(ProgramName(argv));
    auto application = std::make_unique<QApplication>(argc, argv);
    UseDeferredIconStyle();
    return application;
}

}  // namespace platform::ui
