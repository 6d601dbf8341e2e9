#pragma once
// Indirect-administration institutions: the node that stands for one in the folder tree and
// the list that keeps them in the order of their branches.
//
// Invariants:
// - The tree owns the institutions (they are nodes of kind 4); the list only points at them.
//   An institution leaves its list when it is freed, so the list never holds a freed node,
//   whichever way the tree removes it (a deleted branch, a new declaration, an opened file).
// - Names are unique among the institutions of a list, letter case ignored: the operations
//   that add and rename refuse a repeated name (OperacoesInstituicao.h); the list itself only
//   finds by name.
// - Codes: 1 stands for the direct administration in exported files; institutions get 2 and
//   up (one more than the largest in use), 0 until assigned.

#include "model/Nodo.h"
#include "model/Observadores.h"

#include <QString>

#include <vector>

namespace tavro {

class TListaInstituicao;

// Institutions stand right below "Administração Indireta" (level 1).
inline constexpr int NivelInstituicao = 2;

class TInstituicao : public TNodo {
public:
    explicit TInstituicao(const QString& nome = {});
    ~TInstituicao() override;

    // The name is the node's caption.
    const QString& nome() const { return rotulo(); }
    void defineNome(const QString& nome) { defineRotulo(nome); }
    int codigo() const { return codigo_; }
    void defineCodigo(int codigo) { codigo_ = codigo; }
    const QString& cnpj() const { return cnpj_; }  // 14 digits, or empty
    void defineCnpj(const QString& cnpj) { cnpj_ = cnpj; }
    const QString& responsavel() const { return responsavel_; }
    void defineResponsavel(const QString& responsavel) { responsavel_ = responsavel; }
    const QString& telefone() const { return telefone_; }  // digits only
    void defineTelefone(const QString& telefone) { telefone_ = telefone; }
    const QString& email() const { return email_; }
    void defineEmail(const QString& email) { email_ = email; }
    // "I" indirect administration (every institution the dialog makes); "D" direct, only as
    // read from a file.
    const QString& tipoInstituicao() const { return tipo_; }
    void defineTipoInstituicao(const QString& tipo) { tipo_ = tipo; }
    bool direta() const { return tipo_ == QLatin1String("D"); }

    // Copies name, CNPJ, code, responsible, telephone, e-mail and kind.
    void atribui(const TInstituicao& outra);
    // "I;" + code + ";" + CNPJ + ";" + name: the institution's line of the CSV export.
    QString linhaExportacao() const;

    TListaInstituicao* lista() const { return lista_; }

private:
    friend class TListaInstituicao;

    int codigo_ = 0;
    QString cnpj_;
    QString responsavel_;
    QString telefone_;
    QString email_;
    QString tipo_ = QStringLiteral("I");
    TListaInstituicao* lista_ = nullptr;
};

// Caption of the institution page's group for an institution of that kind.
QString TituloGrupoInstituicao(const TInstituicao& instituicao);

class TListaInstituicao {
public:
    TListaInstituicao() = default;
    ~TListaInstituicao();
    TListaInstituicao(const TListaInstituicao&) = delete;
    TListaInstituicao& operator=(const TListaInstituicao&) = delete;

    int quantidade() const { return static_cast<int>(itens_.size()); }
    // Null outside the list.
    TInstituicao* instituicao(int posicao) const;
    // Appends; an institution in another list leaves it first.
    void adiciona(TInstituicao* instituicao);
    void insere(int posicao, TInstituicao* instituicao);
    // Takes the institution at the position out of the list (the node stays in its tree).
    void exclui(int posicao);
    // Empties the list; with `libera` each institution's branch is also removed from its tree
    // (which frees the node with its folders).
    void esvazia(bool libera = false);

    // Position of the first institution with that name, letter case ignored; -1 when none.
    int localizaPorNome(const QString& nome) const;
    int posicao(const TInstituicao* instituicao) const;
    // One more than the largest code in use, and at least 2.
    int proximoCodigo() const;

    // Told after every change of the list or of an institution's data (the page's list grid
    // redraws its rows).
    int observa(std::function<void()> observador) {
        return observadores_.observa(std::move(observador));
    }
    void deixaDeObservar(int id) { observadores_.deixaDeObservar(id); }
    void notificaAlteracao() const { observadores_.notifica(); }

private:
    friend class TInstituicao;
    void retira(TInstituicao* instituicao);

    std::vector<TInstituicao*> itens_;
    Observadores<> observadores_;
};

}  // namespace tavro
