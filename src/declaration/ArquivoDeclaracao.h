#pragma once
// The declaration file: one XML file per municipality ("M<code>.xml"), also what is transmitted.
//
// Shape: root "Tavro"; first child "Configuracao", second "Dados_Gerais" (readers take both by
// position), then the folder tree's elements nested as the tree is. Values are element texts:
// codes as plain integers, money in the file convention ("," decimal, "." thousands) whatever
// the user's locale, flags "S"/"N", dates dd/mm/yyyy, identifiers as digits only. The bytes
// written do not depend on the user's locale.
//
// Writing replaces the whole file atomically: a failed save leaves the previous file as it was.

#include "declaration/Declaracao.h"
#include "model/OcorrenciasLeitura.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace tavro {

// What the file list, the open flow and the version check read from "Configuracao".
struct ConfiguracaoArquivo {
    int codigoMunicipio = 0;
    QString nomeMunicipio;
    QString siglaUF;
    bool usaIndireta = false;
    bool balancoConsolidado = false;
    QString ano;      // Num_Ano as written
    QString periodo;  // Num_Peri as written
    QString versao;   // VersaoTavro
};

// The ten switches of a read: which parts of the file are taken.
struct SelecaoLeitura {
    bool dadosGerais = true;                // S0
    bool administracaoDireta = true;        // S1
    int modoInstituicoes = 1;               // S2: 0 not read, 1 add all, 2 ask each, 3 add none
    bool receitaDireta = true;              // S3
    bool despesaDireta = true;              // S4
    bool receitaInstituicoes = true;        // S5
    bool despesaInstituicoes = true;        // S6
    bool informacoesComplementares = true;  // S7
    bool demonstrativo = true;              // S8
    bool limites = true;                    // S9
};

// The document as bytes (UTF-8).
QByteArray DocumentoDeclaracao(const Declaracao& declaracao);
// Writes the document to `arquivo` atomically. Raises Excecao with a Portuguese message when
// the file cannot be written, or when it holds the declaration of another municipality; the
// previous file is then untouched.
void GravaDeclaracao(const Declaracao& declaracao, const QString& arquivo);

// Reads "Configuracao" of a declaration file. Raises Excecao when the file cannot be read or
// parsed, or its first root child is not "Configuracao".
ConfiguracaoArquivo LeConfiguracaoArquivo(const QString& caminho);
ConfiguracaoArquivo LeConfiguracao(const QByteArray& conteudo, const QString& origem);

// Reads the declaration held in `conteudo` into `declaracao`, whose tree already has the file's
// shape. Files of version 1.0.0 for 2006 have their item codes shifted by 688. Raises Excecao
// (EConversao for an empty or non-numeric code, or an amount that is not a number, naming its
// place) when the file breaks the reading rules; the caller then drops `declaracao`.
// Amounts with more than the currency decimals are rounded, and what the declaration has no
// place for is dropped; both are noted in `ocorrencias` when given.
// The document is parsed inside `conteudo`'s bytes: a caller that moves them in spares a copy
// of the file.
void LeDeclaracao(Declaracao& declaracao, QByteArray conteudo, const QString& origem,
                  const SelecaoLeitura& selecao, OcorrenciasLeitura* ocorrencias = nullptr);

// The same in two steps: the file parsed first, needing nothing of the metadata (an open parses
// it while the folder-structure tables are read on another thread), then read. AnalisaDeclaracao
// raises what LeDeclaracao raises for a file that is not XML.
struct DeclaracaoAnalisada;
struct ApagaDeclaracaoAnalisada {
    void operator()(DeclaracaoAnalisada* documento) const;
};
using DocumentoAnalisado = std::unique_ptr<DeclaracaoAnalisada, ApagaDeclaracaoAnalisada>;
DocumentoAnalisado AnalisaDeclaracao(QByteArray conteudo, const QString& origem);
void LeDeclaracao(Declaracao& declaracao, DeclaracaoAnalisada& documento, const QString& origem,
                  const SelecaoLeitura& selecao, OcorrenciasLeitura* ocorrencias = nullptr);

// The item-code shift of files written by version 1.0.0 for 2006.
int DeslocamentoCodigoItem(int anoPrograma, const QString& versaoArquivo);

}  // namespace tavro
