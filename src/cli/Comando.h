#pragma once
// A subcommand of tavro-cli. Each capability adds one entry to the table in Comandos.cpp.
//
// Exit codes: 0 success; 1 wrong usage (unknown subcommand, missing or extra arguments);
// 2 the operation failed (its message and code go to standard error).

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <vector>

namespace tavro::cli {

inline constexpr int SaidaSucesso = 0;
inline constexpr int SaidaUsoIncorreto = 1;
inline constexpr int SaidaFalha = 2;

struct Contexto {
    QTextStream& saida;
    QTextStream& erros;
};

struct Comando {
    const char* nome;
    const char* argumentos;  // "ORIGEM DESTINO"
    const char* resumo;      // one line for the help text
    int minimoArgumentos;
    int maximoArgumentos;  // -1: no limit
    int (*executa)(const QStringList& argumentos, Contexto& contexto);
};

const std::vector<Comando>& Comandos();

}  // namespace tavro::cli
