#pragma once
// The stored page models of the report tests (tests/reports/esperado/<nome>.txt).
//
// When a page model changes on purpose, the test writes the new one beside the build's test
// program (<nome>.atual.txt): review it and copy it over tests/reports/esperado/<nome>.txt.

#include "reports/ModeloPaginas.h"

#include <QString>

namespace tavro::teste {

// The stored model, or an empty text when there is none.
QString ModeloEsperado(const char* nome);
// Writes <nome>.atual.txt beside the test program.
void GuardaModeloAtual(const char* nome, const QString& texto);
// True when `atual` equals the stored model; otherwise keeps it as <nome>.atual.txt.
bool ConfereModelo(const char* nome, const QString& atual);
// The stored model, after keeping `atual` beside the program when it differs (for EXPECT_EQ,
// which then prints both).
QString ComparaModelo(const QString& nome, const QString& atual);

// The texts of a model's pages, one item per line (for searches that ignore positions).
QString TextosModelo(const ModeloPaginas& modelo);

}  // namespace tavro::teste
