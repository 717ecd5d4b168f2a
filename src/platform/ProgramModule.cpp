/*
 * Loads the module's library from the chosen path, or from beside the program, and keeps the
 * resolved function until that path changes.
 */
#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

ProgramModule::ProgramModule(QString fileName, QString what, const char* symbol)
    : m_fileName(std::move(fileName)), m_what(std::move(what)), m_symbol(symbol) {}

void (*ProgramModule::resolve(QString* error))() {
    const QString path =
        m_chosenPath.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(m_fileName) : m_chosenPath;
    // A changed path (setPath) or a function not yet found loads the library again; `error` is
    // written without a check, so it must not be null.
    if (m_function && m_loadedFrom == path) return m_function;
    m_function = nullptr;
    QLibrary module(path);  // once loaded it stays: the function is kept
    if (!module.load()) {
        *error = QStringLiteral("The %1 module cannot be loaded: %2").arg(m_what, module.errorString());
        return nullptr;
    }
    m_function = module.resolve(m_symbol);
    if (!m_function) *error = QStringLiteral("The %1 module cannot be used: %2").arg(m_what, module.errorString());
    m_loadedFrom = path;
    return m_function;
}
