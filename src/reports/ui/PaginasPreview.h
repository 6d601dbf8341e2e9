#pragma once
// What the preview window shows: the pages of a report being run (laid out while the first ones
// are already on screen) or the pages of a PDF opened from disk. Both print, save as PDF and
// draw a page at a zoom; the window does not know which it has.

#include "reports/ModeloPaginas.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

class QPrinter;

namespace tavro {

class Composicao;
class DocumentoPdf;
class Relatorio;

class PaginasPreview {
public:
    virtual ~PaginasPreview() = default;
    virtual QString titulo() const = 0;
    // Pages that can be shown now, and whether more will come.
    virtual int disponiveis() const = 0;
    virtual bool completas() const = 0;
    // Lays out further pages for about `milissegundos`; nothing once complete.
    virtual void avanca(int milissegundos) { (void)milissegundos; }
    // Lays out every remaining page.
    virtual void completa() {}
    virtual QSizeF tamanhoMm(int indice) const = 0;
    virtual Orientacao orientacao() const = 0;
    // The page at `zoom` percent of its size on a 96 dpi screen.
    virtual QImage imagem(int indice, int zoom) const = 0;
    // Every page, with the printer's current settings (the page size is A4 in the page's
    // orientation).
    virtual void imprime(QPrinter& impressora) = 0;
    // The pages as a PDF document, written atomically; raises Excecao with a message.
    virtual void grava(const QString& caminho) = 0;
};

// The pages of `relatorio`, run step by step; owns it.
class PaginasRelatorio : public PaginasPreview {
public:
    explicit PaginasRelatorio(std::unique_ptr<Relatorio> relatorio);
    ~PaginasRelatorio() override;

    QString titulo() const override;
    int disponiveis() const override;
    bool completas() const override;
    void avanca(int milissegundos) override;
    void completa() override;
    QSizeF tamanhoMm(int indice) const override;
    Orientacao orientacao() const override;
    QImage imagem(int indice, int zoom) const override;
    void imprime(QPrinter& impressora) override;
    void grava(const QString& caminho) override;

    const ModeloPaginas& modelo() const;

private:
    std::unique_ptr<Relatorio> relatorio_;
    std::unique_ptr<Composicao> composicao_;
};

// A PDF opened from a file, drawn by the renderer module; saving writes the same bytes again.
class PaginasPdf : public PaginasPreview {
public:
    // Null when the file cannot be read or is not a PDF (or the renderer module is missing).
    static std::unique_ptr<PaginasPdf> Abre(const QString& caminho);
    ~PaginasPdf() override;

    QString titulo() const override { return titulo_; }
    int disponiveis() const override;
    bool completas() const override { return true; }
    QSizeF tamanhoMm(int indice) const override;
    Orientacao orientacao() const override;
    QImage imagem(int indice, int zoom) const override;
    void imprime(QPrinter& impressora) override;
    void grava(const QString& caminho) override;

private:
    PaginasPdf() = default;
    QByteArray bytes_;
    std::unique_ptr<DocumentoPdf> documento_;
    QString titulo_;
};

// Prints the page model on `impressora`, page by page, with the same renderer as the screen.
void ImprimeModelo(const ModeloPaginas& modelo, QPrinter& impressora);

}  // namespace tavro
