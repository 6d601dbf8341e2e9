#pragma once
// What every fuzz target shares: a Qt core application, a silent user interaction that answers
// No to every question (nothing is saved) and chooses the file it was told to, and a private
// scratch folder for the readers that take files.

#include <QByteArray>
#include <QString>

namespace tavro::fuzz {

// Once per process: the application, the silent interaction, the event log off to a scratch
// file.
void Inicializa();
// A folder of this process ("/" at the end), removed at exit.
const QString& PastaRascunho();
// Writes `dados` to <rascunho>/<nome> and returns the path.
QString GravaRascunho(const QString& nome, const QByteArray& dados);
// The file the silent interaction answers when a flow asks the user to choose one to open
// ("" cancels, the default).
void DefineArquivoEscolhido(const QString& caminho);

}  // namespace tavro::fuzz
