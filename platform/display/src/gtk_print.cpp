// Printing through the display: the toolkit's print dialog chooses the
// printer, the paper, the orientation, the copies (and "Print to File" as
// PDF); the printer DC writes a PDF of the document that the toolkit's print
// job then sends to that printer.
#include "gtk_display.h"

#include <windows.h>
#include <ziz/cairo_device.h>
#include <ziz/codepage.h>

#include <gtk/gtkunixprint.h>

#include <cstdio>
#include <unistd.h>

namespace ziz::display
{
namespace
{

constexpr int kDefaultDpi = 600;

// A PDF printer whose finished document goes to the chosen printer.
class GtkPrintDevice : public PdfDevice
{
public:
	GtkPrintDevice(const std::string& path, const PaperFormat& paper, GtkPrinter* printer, GtkPrintSettings* settings,
	               GtkPageSetup* setup)
	    : PdfDevice(path, paper)
	    , m_path(path)
	    , m_printer(printer)
	    , m_settings(settings)
	    , m_setup(setup)
	{
	}
	~GtkPrintDevice() override
	{
		g_object_unref(m_printer);
		g_object_unref(m_settings);
		g_object_unref(m_setup);
		std::remove(m_path.c_str());
	}
	GtkPrintDevice(const GtkPrintDevice&) = delete;
	GtkPrintDevice& operator=(const GtkPrintDevice&) = delete;

	bool StartDoc(std::string_view docName) override
	{
		m_title.assign(docName);
		return PdfDevice::StartDoc(docName);
	}

	bool EndDoc() override { return PdfDevice::EndDoc() && Send(); }

private:
	struct Sending
	{
		bool done = false;
		bool ok = false;
	};

	// The job runs on the display's loop; the document is printed when
	// EndDoc returns.
	bool Send()
	{
		GtkPrintJob* job =
		    gtk_print_job_new(m_title.empty() ? "Document" : m_title.c_str(), m_printer, m_settings, m_setup);
		GError* error = nullptr;
		Sending sending;
		if (gtk_print_job_set_source_file(job, m_path.c_str(), &error))
		{
			gtk_print_job_send(
			    job,
			    [](GtkPrintJob*, gpointer data, const GError* failure) {
				    auto* s = static_cast<Sending*>(data);
				    s->done = true;
				    s->ok = failure == nullptr;
			    },
			    &sending, nullptr);
			while (!sending.done)
				g_main_context_iteration(nullptr, TRUE);
		}
		if (error)
			g_error_free(error);
		g_object_unref(job);
		return sending.ok;
	}

	std::string m_path;
	std::string m_title;
	GtkPrinter* m_printer;
	GtkPrintSettings* m_settings;
	GtkPageSetup* m_setup;
};

std::string TemporaryPdf()
{
	gchar* name = nullptr;
	const int fd = g_file_open_tmp("ziz-print-XXXXXX.pdf", &name, nullptr);
	if (fd < 0)
		return {};
	close(fd);
	std::string path = name;
	g_free(name);
	return path;
}

} // namespace

bool GtkDisplay::RunPrintDialog(HWND hOwner, PrinterSetup& chosen)
{
	HWND top = hOwner;
	while (top && (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
		top = GetParent(top);
	TopWindow* owner = Find(top);
	GtkWidget* dialog = gtk_print_unix_dialog_new("Print", owner ? GTK_WINDOW(owner->widget) : nullptr);
	gtk_print_unix_dialog_set_embed_page_setup(GTK_PRINT_UNIX_DIALOG(dialog), TRUE);
	const int response = gtk_dialog_run(GTK_DIALOG(dialog));
	GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
	const std::string path = response == GTK_RESPONSE_OK && printer ? TemporaryPdf() : std::string();
	if (!path.empty())
	{
		GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(GTK_PRINT_UNIX_DIALOG(dialog));
		GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(GTK_PRINT_UNIX_DIALOG(dialog));
		g_object_ref(setup);
		g_object_ref(printer);
		PaperFormat paper;
		// The sheet as it lies under the orientation chosen.
		paper.widthMm = gtk_page_setup_get_paper_width(setup, GTK_UNIT_MM);
		paper.heightMm = gtk_page_setup_get_paper_height(setup, GTK_UNIT_MM);
		const int dpi = gtk_print_settings_get_resolution(settings);
		paper.dpi = dpi > 0 ? dpi : kDefaultDpi;
		chosen.name = Utf8ToAnsi(gtk_printer_get_name(printer));
		chosen.paper = paper;
		chosen.device = std::make_shared<GtkPrintDevice>(path, paper, printer, settings, setup);
	}
	gtk_widget_destroy(dialog);
	return !path.empty();
}

} // namespace ziz::display
