#pragma once
// Fills a metadata table in memory from its readable source form, for test fixtures.

#include "model/Tabela.h"
#include "model/TabelaTexto.h"

#include <QByteArray>
#include <QString>

namespace tavro::teste {

inline void DefineTabela(Tabela& tabela, const char* texto) {
    tabela.defineDados(LeTabelaTexto(QByteArray(texto), tabela.nome()));
}

inline void DefineTabela(Tabela& tabela, const QString& texto) {
    tabela.defineDados(LeTabelaTexto(texto.toUtf8(), tabela.nome()));
}

}  // namespace tavro::teste
