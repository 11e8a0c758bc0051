#include "RufflePlugin.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QWebEngineUrlScheme>

#include "MovieSchemeHandler.h"
#include "RuffleEngine.h"
#include "RuffleHost.h"

// Qt's own hook for the application-wide share context (exported by Qt GUI,
// declared only in its private headers).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace kv {
namespace {

// The folder this plugin's file lies in, wherever the player found it.
QString PluginFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&PluginFolder), &info) || !info.dli_fname) return {};
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

// Ruffle's web build: its loader and at least one of its .wasm builds.
QString FindRuffle() {
  const QDir folder(PluginFolder() + "/ruffle");
  if (!folder.exists("ruffle.js") || folder.entryList({"*.wasm"}, QDir::Files).isEmpty()) return {};
  return folder.absolutePath();
}

// The scheme must be known before the web engine starts, which it does with
// the first profile or page: loading the plugin is early enough.
void RegisterMovieScheme() {
  if (QWebEngineUrlScheme::schemeByName(kMovieScheme).name() == kMovieScheme) return;
  QWebEngineUrlScheme scheme(kMovieScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Secure, so that the page may use what browsers keep from insecure pages;
  // no local access, so that nothing the page runs reads file addresses.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

// The web engine draws through an OpenGL context shared with the
// application's. A program that links the engine gets one made before its
// application object; a plugin opened later has to make it itself, once,
// before the first profile (without it the engine crashes on its first page).
void ShareOpenGLContext() {
  if (QOpenGLContext::globalShareContext()) return;
  auto* context = new QOpenGLContext(QCoreApplication::instance());
  context->create();
  qt_gl_set_global_share_context(context);
}

}  // namespace

TRufflePlugin::TRufflePlugin() : FRuffleFolder(FindRuffle()) {
  // Chromium's sandbox refuses to run as root; an ordinary user keeps it.
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Chromium reports on standard error what it declines (WebGL on a software
  // renderer, which Ruffle replaces by its canvas); only its fatal errors are
  // worth a line there.
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=3");
  RegisterMovieScheme();
  // The web engine must be gone before the application object: pages, then
  // their profile, while the event loop has just ended.
  if (auto* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, [this] {
      FQuitting = true;
      delete FHost.data();
    });
}

bool TRufflePlugin::Plays(const QByteArray& head) const {
  return head.startsWith("FWS") || head.startsWith("CWS") || head.startsWith("ZWS");
}

TMovieEngine* TRufflePlugin::CreateEngine(QWidget* parent, const QString& courseFolder, TMovieCallbacks callbacks) {
  if (!FHost && !FRuffleFolder.isEmpty() && !FQuitting) {
    ShareOpenGLContext();
    FHost = new TRuffleHost(FRuffleFolder, this);
  }
  return new TRuffleEngine(parent, courseFolder, std::move(callbacks), FHost);
}

}  // namespace kv
