#pragma once
// The checks before a declaration file from elsewhere is taken in (incorporated, or restored
// from a backup copy): it must be a declaration of this program (its general data name a
// municipality), of the program's year and period, written by a version this program can read.

#include "declaration/ArquivoDeclaracao.h"
#include "model/Metadados.h"

#include <QByteArray>
#include <QString>

namespace tavro {

inline const QString MensagemNaoEDeclaracao =
    QStringLiteral("O arquivo selecionado não é do TAVRO Municipal.");

struct ArquivoConferido {
    ConfiguracaoArquivo configuracao;  // Num_Ano, Num_Peri, VersaoTavro and the names
    int codigoUF = 0;                  // Dados_Gerais/UF
    int codigoMunicipio = 0;           // Dados_Gerais/Municipio
};

// Raises Excecao with the message for the user: "O arquivo selecionado não é do TAVRO
// Municipal.", the other year or period ("Você está tentando abrir um arquivo do TAVRO
// <year>/<period>. ..."), or a newer version.
ArquivoConferido ConfereArquivoDeclaracao(const QByteArray& conteudo, const Metadados& metadados);

}  // namespace tavro
