#pragma once
// The event log of one test in a file of its own, put back to the previous one afterwards.

#include "base/Log.h"

#include "support/PastaTeste.h"

namespace tavro::teste {

struct LogTemporario {
    PastaTeste pasta;
    QString anterior = ArquivoLog();
    QString caminho = pasta.caminho(QStringLiteral("teste_log.csv"));
    LogTemporario() { DefineArquivoLog(caminho); }
    ~LogTemporario() { DefineArquivoLog(anterior); }
    LogTemporario(const LogTemporario&) = delete;
    LogTemporario& operator=(const LogTemporario&) = delete;
    QByteArray conteudo() const { return PastaTeste::Le(caminho); }
    // The lines as text (the log is written in Latin-1).
    QString texto() const { return QString::fromLatin1(conteudo()); }
};

}  // namespace tavro::teste
