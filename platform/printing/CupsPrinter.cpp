/*
 * Talks to CUPS about one queue, named by its device name. A query finds the destination, sends a
 * single IPP request for a fixed set of attributes and copies the answer into Qt types, so nothing
 * owned by CUPS leaves the call. Submitting turns a device mode into job options, asks the queue
 * which resolutions it takes and then hands over the PDF. CUPS objects are held by owners that
 * free them on every return path.
 */
#include "platform/printing/CupsPrinter.h"

#include "platform/printing/DeviceMode.h"

#include <cups/cups.h>

#include <memory>

namespace {

// The count of 1 fits a destination fetched singly by name, not an array of them.
struct TDestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct TDestInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
struct TIppFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using TDestPtr = std::unique_ptr<cups_dest_t, TDestFree>;
using TDestInfoPtr = std::unique_ptr<cups_dinfo_t, TDestInfoFree>;
using TIppPtr = std::unique_ptr<ipp_t, TIppFree>;

// The job options, owned for the duration of one call.
class TCupsOptions {
public:
    TCupsOptions() = default;
    // A copy would free the same option array twice.
    TCupsOptions(const TCupsOptions&) = delete;
    TCupsOptions& operator=(const TCupsOptions&) = delete;
    ~TCupsOptions() { cupsFreeOptions(FCount, FOptions); }

    void Add(const char* name, const QString& value)
    {
        // cupsAddOption may move the array and returns the new count, so both are stored back. It
        // copies the strings, so the temporary UTF-8 bytes need to last only for the call.
        FCount = cupsAddOption(name, value.toUtf8().constData(), FCount, &FOptions);
    }
    int Count() const { return FCount; }
    cups_option_t* Options() const { return FOptions; }

private:
    int FCount = 0;
    cups_option_t* FOptions = nullptr;
};

// Null when CUPS knows no queue of that name.
TDestPtr NamedDest(const QString& device)
{
    return TDestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, device.toUtf8().constData(), nullptr));
}

// Prefers the address the queue reports for itself and otherwise builds a local one from its name;
// httpAssembleURIf escapes characters that an address cannot hold.
QString PrinterUri(const cups_dest_t* dest)
{
    if (const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options))
        return QString::fromUtf8(uri);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     dest->name);
    return QString::fromUtf8(uri);
}

TIppPtr PrinterAttributes(const cups_dest_t* dest)
{
    // Naming the attributes keeps the answer down to those the Read functions below look for.
    static const char* const requested[] = {
        "media-source-supported",          "media-source-default",
        "printer-resolution-default",      "printer-resolution-supported",
        "orientation-requested-supported", "landscape-orientation-requested-preferred"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 PrinterUri(dest).toUtf8().constData());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(requested)), nullptr, requested);
    // cupsDoRequest frees the request itself, so only the response needs an owner. It is null when
    // no answer came.
    return TIppPtr(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
}

// Returns the horizontal value, as the vertical one is fetched only because the call demands it.
// Values per centimetre are converted and rounded: 118 gives 299.72 + 0.5, cut to 300.
int DotsPerInch(ipp_attribute_t* attribute, int index)
{
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int x = ippGetResolution(attribute, index, &y, &units);
    return units == IPP_RES_PER_CM ? int(x * 2.54 + 0.5) : x;
}

// Keywords and names are appended in pairs, so one index serves both lists. A queue that lists no
// sources gets no default source either.
void ReadSources(TCupsPrinterAttributes& result, cups_dest_t* dest, ipp_t* response)
{
    ipp_attribute_t* supported = ippFindAttribute(response, "media-source-supported", IPP_TAG_KEYWORD);
    if (!supported)
        return;
    // May be null; the keywords then serve as names. Localized names belong to this object, so
    // they are copied while it is alive.
    const TDestInfoPtr info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
    for (int i = 0; i < ippGetCount(supported); ++i) {
        const char* keyword = ippGetString(supported, i, nullptr);
        const char* name =
            info ? cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest, info.get(), "media-source", keyword)
                 : nullptr;
        result.SourceKeywords << QString::fromUtf8(keyword);
        result.SourceNames << QString::fromUtf8(name ? name : keyword);
    }
    if (ipp_attribute_t* def = ippFindAttribute(response, "media-source-default", IPP_TAG_KEYWORD))
        result.DefaultSource = QString::fromUtf8(ippGetString(def, 0, nullptr));
}

// A missing attribute leaves its field as it was: 0 for the default, an empty list for the
// choices.
void ReadResolutions(TCupsPrinterAttributes& result, ipp_t* response)
{
    if (ipp_attribute_t* def = ippFindAttribute(response, "printer-resolution-default", IPP_TAG_RESOLUTION))
        result.DefaultResolution = DotsPerInch(def, 0);
    if (ipp_attribute_t* supported =
            ippFindAttribute(response, "printer-resolution-supported", IPP_TAG_RESOLUTION)) {
        for (int i = 0; i < ippGetCount(supported); ++i) result.Resolutions << DotsPerInch(supported, i);
    }
}

void ReadLandscape(TCupsPrinterAttributes& result, ipp_t* response)
{
    constexpr int landscape = 4;
    constexpr int reverseLandscape = 5;
    if (ipp_attribute_t* supported =
            ippFindAttribute(response, "orientation-requested-supported", IPP_TAG_ENUM)) {
        // Only a list that is present and holds neither landscape value means no landscape.
        // Without the list the preference below decides.
        if (!ippContainsInteger(supported, landscape) && !ippContainsInteger(supported, reverseLandscape)) {
            result.LandscapeRotation = 0;
            return;
        }
    }
    ipp_attribute_t* preferred =
        ippFindAttribute(response, "landscape-orientation-requested-preferred", IPP_TAG_ENUM);
    // No stated preference counts as 90 degrees.
    result.LandscapeRotation = preferred && ippGetInteger(preferred, 0) == reverseLandscape ? 270 : 90;
}

// Writes a decimal only when it is needed: 2100 becomes 210 and 2159 becomes 215.9.
QString Millimetres(int tenths)
{
    return QString::number(tenths / 10.0, 'f', tenths % 10 ? 1 : 0);
}

void AddJobOptions(TCupsOptions& options, const TDeviceMode& deviceMode)
{
    // Without a key the size itself is sent: 2100 x 2970 tenths become Custom.210x297mm.
    options.Add("media", !deviceMode.PaperKey.isEmpty() ? deviceMode.PaperKey
                                                        : QStringLiteral("Custom.%1x%2mm")
                                                              .arg(Millimetres(deviceMode.PaperWidth),
                                                                   Millimetres(deviceMode.PaperLength)));
    // Collation matters only for several copies, so a single copy sends neither option.
    if (deviceMode.Copies > 1) {
        options.Add("copies", QString::number(deviceMode.Copies));
        options.Add("multiple-document-handling",
                    deviceMode.Collate ? QStringLiteral("separate-documents-collated-copies")
                                       : QStringLiteral("separate-documents-uncollated-copies"));
    }
    // Any duplex value other than the two named here prints on one side.
    options.Add("sides", deviceMode.Duplex == DMDUP_VERTICAL     ? QStringLiteral("two-sided-long-edge")
                         : deviceMode.Duplex == DMDUP_HORIZONTAL ? QStringLiteral("two-sided-short-edge")
                                                                 : QStringLiteral("one-sided"));
    options.Add("print-color-mode", deviceMode.Color == DMCOLOR_MONOCHROME ? QStringLiteral("monochrome")
                                                                           : QStringLiteral("color"));
    // Leaving the option out lets the queue choose the slot.
    if (!deviceMode.DefaultSource.isEmpty())
        options.Add("media-source", deviceMode.DefaultSource);
}

}  // namespace

// A failure is not reported: an unknown queue or a missing answer returns the initial values, with
// landscape at 90 degrees and no resolutions.
TCupsPrinterAttributes QueryCupsPrinter(const QString& device)
{
    TCupsPrinterAttributes result;
    const TDestPtr dest = NamedDest(device);
    if (!dest)
        return result;
    const TIppPtr response = PrinterAttributes(dest.get());
    if (!response)
        return result;
    ReadSources(result, dest.get(), response.get());
    ReadResolutions(result, response.get());
    ReadLandscape(result, response.get());
    return result;
}

int SubmitPrintFile(const TDeviceMode& deviceMode, const QString& pdfFile, const QString& title,
                    QString& error)
{
    TCupsOptions options;
    AddJobOptions(options, deviceMode);
    // Asks the queue anew for each job. A resolution it does not list is left out and the queue
    // uses its own; if the query fails, the list is empty and none is sent.
    if (QueryCupsPrinter(deviceMode.DeviceName).Resolutions.contains(deviceMode.PrintQuality))
        options.Add("printer-resolution", QStringLiteral("%1dpi").arg(deviceMode.PrintQuality));
    // The option array stays owned by options, which outlives the call.
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, deviceMode.DeviceName.toUtf8().constData(),
                                   pdfFile.toUtf8().constData(), title.toUtf8().constData(), options.Count(),
                                   options.Options());
    // The text describes the latest CUPS call, so it is fetched before any other. On success error
    // is left untouched.
    if (job == 0)
        error = QString::fromUtf8(cupsLastErrorString());
    return job;
}
