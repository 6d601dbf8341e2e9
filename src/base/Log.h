#pragma once
// The event log: one line per event, never read back by the program.
//
// Line: "dd/mm/yyyy;hh:mm:ss;<executable> <version>;<message>" + CR LF, in Latin-1, with every
// CR LF of the message replaced by one space. Each line opens and closes the file, so a crash
// loses nothing already logged. The log never raises: a line that cannot be written is shown to
// the user (through InteracaoUsuario) instead.

#include <QString>

#include <exception>

namespace tavro {

inline const QString LinhaInicioExecucao = QStringLiteral(
    "-------------------------- Início da execução do TAVRO -------------------------");
inline const QString LinhaFimExecucao = QStringLiteral(
    "-------------------------- Execução terminada normalmente ----------------------");

// Program folder + "log/" + executable name up to its first dot + "_log.csv".
QString ArquivoLog();
// Fixes the log path (and creates its folder) once at start; tests point it elsewhere.
void InicializaLog();
void DefineArquivoLog(const QString& caminho);

void GravaLog(const QString& mensagem);
void GravaLogArquivo(const QString& mensagem, const QString& arquivo);
// Logs "<prefixo> Foi retornada a seguinte mensagem: <message>" (or the message alone).
void GravaLogExcecao(const QString& prefixo, const std::exception& excecao);
// Keeps only the last `kilobytes` x 1024 bytes of the file (cut at a byte position).
bool ResizeFile(const QString& arquivo, int kilobytes);

// The line as written, without its line end (exposed for tests).
QString LinhaLog(const QString& mensagem);

}  // namespace tavro
