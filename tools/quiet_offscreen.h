#pragma once
// For the tools that run the pages on Qt's offscreen platform: its warnings that it cannot
// stack windows (and that no runtime folder is set) say nothing about the work, and are
// dropped; every other message goes on as Qt would print it.
#include <QtGlobal>
#include <cstdio>

namespace tools {

inline QtMessageHandler& previousHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

inline void quietOffscreenWarnings() {
  previousHandler() = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support raise")) || message.contains(QLatin1String("XDG_RUNTIME_DIR")))
      return;
    if (previousHandler()) previousHandler()(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  });
}

}  // namespace tools
