// The OCR engine library's interfaces: the objects the driver obtains from the engine, their
// calls, and the two functions the library exports. Every call returns a result code (negative
// is a failure, with a description in the thread's error slot) and hands objects back through
// out-pointers, which are null after a failure. Booleans are VARIANT_BOOL (true is -1).
#ifndef OCR_INCLUDE_FRENGINE_H
#define OCR_INCLUDE_FRENGINE_H

#include "platform/oleauto.h"

// The engine's file-format numbers of IDocument::Export. The driver exports only the first four;
// the other numbers take the options of the same kind.
enum EngineFileFormat : int {
    EngineFormatXls = 3,
    EngineFormatPdf = 4,
    EngineFormatText = 6,
    EngineFormatDocx = 8,
    EngineFormatOtherWord = 0,
    EngineFormatOtherText = 5,
    EngineFormatOtherSpreadsheet = 9,
};

// Options applied to every picture added to a document.
class IImagePreparationOptions : public IUnknownBase
{
public:
    virtual HRESULT SetColourMode(int mode) = 0;            // 0 keeps the picture's colours
    virtual HRESULT SetCorrectOrientation(VARIANT_BOOL on) = 0;
    virtual HRESULT SetCorrectSkew(VARIANT_BOOL on) = 0;
};

// Page layout analysis settings.
class IPageAnalysisOptions : public IUnknownBase
{
public:
    virtual HRESULT SetLayoutMode(int mode) = 0;
    virtual HRESULT SetDetectPictures(VARIANT_BOOL on) = 0;
    virtual HRESULT SetMinimumResolution(int dpi) = 0;       // 0: the picture's own
    virtual HRESULT SetColumnMode(int mode) = 0;
    virtual HRESULT SetBlockMode(int mode) = 0;
    virtual HRESULT SetTextOrder(int order) = 0;
};

// Recognition settings.
class IRecognitionOptions : public IUnknownBase
{
public:
    // Language names joined by ","; only names of the engine's table are accepted.
    virtual HRESULT SetLanguages(BSTR languages) = 0;
    virtual HRESULT SetHighAccuracy(VARIANT_BOOL on) = 0;
    virtual HRESULT SetKeepLineBreaks(VARIANT_BOOL on) = 0;
};

// Picture clean-up before recognition.
class IPageCleanupOptions : public IUnknownBase
{
public:
    virtual HRESULT SetRemoveNoise(VARIANT_BOOL on) = 0;
};

class IPageProcessingOptions : public IUnknownBase
{
public:
    virtual HRESULT GetPageAnalysisOptions(IPageAnalysisOptions** options) = 0;
    virtual HRESULT GetRecognitionOptions(IRecognitionOptions** options) = 0;
    virtual HRESULT GetPageCleanupOptions(IPageCleanupOptions** options) = 0;
};

class IDocumentProcessingOptions : public IUnknownBase
{
public:
    virtual HRESULT GetPageProcessingOptions(IPageProcessingOptions** options) = 0;
};

// The picture of one page.
class IPageImage : public IUnknownBase
{
public:
    virtual HRESULT Binarize(int threshold) = 0;
    virtual HRESULT Despeckle(int strength, VARIANT_BOOL keepColours) = 0;
};

class IPage : public IUnknownBase
{
public:
    virtual HRESULT GetImage(IPageImage** image) = 0;
    // Prepares the page; *changed tells whether the picture was altered.
    virtual HRESULT Prepare(VARIANT_BOOL detectOrientation, VARIANT_BOOL* changed) = 0;
};

class IPageCollection : public IUnknownBase
{
public:
    virtual HRESULT GetCount(int* count) = 0;
    virtual HRESULT GetPage(int index, IPage** page) = 0;
};

// Kinds of export options; the engine tells them apart through this.
class IExportOptions : public IUnknownBase
{
public:
    virtual int Kind() const = 0;   // the engine file-format number they belong to
};

class IPdfExportOptions : public IExportOptions
{
public:
    virtual HRESULT SetPictureMode(int mode) = 0;
    virtual HRESULT SetPictureQuality(int quality) = 0;
    virtual HRESULT SetPictureResolution(int dpi) = 0;       // 0: the picture's own
    virtual HRESULT SetFontMode(int mode) = 0;
    virtual HRESULT SetSecurity(int level) = 0;
};

class IWordParagraphOptions : public IUnknownBase
{
public:
    virtual HRESULT SetParagraphMode(int mode) = 0;
};

class IWordExportOptions : public IExportOptions
{
public:
    virtual HRESULT SetKeepPictures(VARIANT_BOOL on) = 0;
    virtual HRESULT GetParagraphOptions(IWordParagraphOptions** options) = 0;
    virtual HRESULT SetKeepLayout(VARIANT_BOOL on) = 0;
};

class ITextExportOptions : public IExportOptions
{
public:
    virtual HRESULT SetPageSeparators(VARIANT_BOOL on) = 0;
};

class ISpreadsheetExportOptions : public IExportOptions
{
};

// Told how far a document's recognition has come. Belongs to the caller, who keeps it alive until
// the document is closed or another callback is set; the engine calls it on the thread of the call
// that recognises (Process or Export), never after that call returned.
class IProgressCallback
{
public:
    // Page `page` (counted from 0) of `pageCount` is `percent` (0-100) recognised; the values of
    // one call never go back. The result is not read.
    virtual HRESULT OnProgress(int page, int pageCount, int percent) = 0;

protected:
    ~IProgressCallback() = default;
};

class IDocument : public IUnknownBase
{
public:
    // Adds the picture file as pages; `pages` selects pages of a multi-page file (null: all).
    virtual HRESULT AddImageFile(BSTR path, IImagePreparationOptions* options, IUnknownBase* pages) = 0;
    virtual HRESULT GetPages(IPageCollection** pages) = 0;
    virtual HRESULT Process(IDocumentProcessingOptions* options) = 0;
    // Writes the document to `path` in the engine file format `format` (EngineFileFormat) with
    // options of the matching kind.
    virtual HRESULT Export(BSTR path, int format, IExportOptions* options) = 0;
    virtual HRESULT Close() = 0;
    // Sets the progress callback of the document's recognition; null removes it.
    virtual HRESULT SetProgressCallback(IProgressCallback* callback) = 0;
};

class IEngine : public IUnknownBase
{
public:
    virtual HRESULT SetupStep(int step) = 0;
    virtual HRESULT LoadPredefinedProfile(BSTR name) = 0;
    virtual HRESULT CreateImagePreparationOptions(IImagePreparationOptions** options) = 0;
    virtual HRESULT CreateDocumentProcessingOptions(IDocumentProcessingOptions** options) = 0;
    virtual HRESULT CreateDocument(IDocument** document) = 0;
    virtual HRESULT CreatePdfExportOptions(IPdfExportOptions** options) = 0;
    virtual HRESULT CreateWordExportOptions(IWordExportOptions** options) = 0;
    virtual HRESULT CreateTextExportOptions(ITextExportOptions** options) = 0;
    virtual HRESULT CreateSpreadsheetExportOptions(ISpreadsheetExportOptions** options) = 0;
};

// The library's exports, looked up by these names.
// GetEngineObjectEx(reserved, engine): creates the engine; `reserved` is null.
using GetEngineObjectExFunc = HRESULT (*)(void* reserved, IEngine** engine);
// DeinitializeEngine(): ends the engine once its object is released; 0 on success.
using DeinitializeEngineFunc = HRESULT (*)();

#endif // OCR_INCLUDE_FRENGINE_H
