/*
 * Decides where the printer stream goes and describes that as a plain value, which is opened
 * later. output_route() builds the route from the run's choices, route_naming_input() compares it
 * with the files the run reads, and open_route() turns it into an output target. The output
 * channel makes that comparison before it opens the route. When an operation fails,
 * output_failure_line() uses the same route to say which option or setting named the output.
 */
#include "print/io/output_route.h"

#include <algorithm>
#include <limits>

#include "host/device_names.h"
#include "print/io/drawn_output.h"
#include "render/cups_options.h"
#include "render/output_names.h"

namespace bv::print {

render::PrinterChoice printer_language(PrinterKind kind) {
  // The family settles the language except for dot matrix printers, which leave this switch for
  // the one by kind below.
  switch (printer_family(kind)) {
    case PrinterFamily::Laser: return render::PrinterChoice::Pcl;
    case PrinterFamily::Character: return render::PrinterChoice::Text;
    case PrinterFamily::DotMatrix: break;
    case PrinterFamily::None: return render::PrinterChoice::Automatic;
  }
  switch (kind) {
    case PrinterKind::DotMatrixSpacing180:
    case PrinterKind::DotMatrixMasterSelect: return render::PrinterChoice::Escp24;
    case PrinterKind::DotMatrixProprinter: return render::PrinterChoice::Ibm;
    // Any dot matrix kind not named above is taken as plain ESC/P, so a new kind that needs
    // another language must be added here.
    default: return render::PrinterChoice::Escp;
  }
}

OutputRoute device_route(Bytes device) {
  OutputRoute route;
  route.origin = "the output device of FORM.CFG";
  route.device = std::move(device);
  // Copied from the route, since the argument has been moved from by now.
  route.shown = route.device;
  return route;
}

OutputRoute output_route(const RunOptions& options, PrinterKind kind, const Bytes& form_file) {
  // The first choice that applies wins: a queue, then a drawing, then a device or command. With a
  // queue given, the drawing and --output choices are not looked at.
  const RunChoices& choices = options.choices;
  if (!choices.printer_queue.empty()) {
    OutputRoute route;
    route.kind = OutputRoute::Kind::Spooler;
    route.origin = "--printer " + choices.printer_queue;
    // Each argument is an element of its own, so a queue or form name with blanks in it stays one
    // argument.
    route.program = {"lp",
                     "-d",
                     choices.printer_queue,
                     "-t",
                     form_file,
                     "-o",
                     "document-format=" + std::string(render::kStreamType),
                     "-o",
                     std::string(render::kLanguageOption) + "=" + render::language_choice_name(printer_language(kind))};
    // Without a paper choice no PageSize is passed on, whereas a drawing falls back to Letter.
    if (choices.paper) {
      route.program.push_back("-o");
      route.program.push_back(std::string("PageSize=") + render::paper_choice_name(*choices.paper));
    }
    route.shown = choices.printer_queue;
    return route;
  }
  if (choices.draws()) {
    OutputRoute route;
    route.kind = OutputRoute::Kind::Drawing;
    // With both names given the PDF one is used for the origin and the shown name, though both are
    // handed to the renderer.
    route.origin = choices.pdf_file.empty() ? "--png" : "--pdf";
    route.drawing.printer = printer_language(kind);
    route.drawing.pdf_path = choices.pdf_file.string();
    route.drawing.png_pattern = choices.png_pattern.string();
    route.drawing.paper = choices.paper.value_or(render::Paper::Letter);
    // The run draws every form it was asked for: bvrender's bound on pages
    // is for streams of unknown length, and cutting the proof short would
    // leave out forms the run printed.
    route.drawing.max_pages = std::numeric_limits<int>::max();
    const std::filesystem::path& shown = choices.pdf_file.empty() ? choices.png_pattern : choices.pdf_file;
    route.shown = shown.filename().string();
    return route;
  }
  const bool named = !choices.output_device.empty();
  OutputRoute route = device_route(options.output_device());
  if (named) route.origin = "--output";
  // Only a name given with --output can be a command; a leading bar in the configured device stays
  // part of the name. The bar is removed from device but not from shown, which was copied earlier:
  // "|lp -d Q" runs "lp -d Q" and is shown with its bar.
  if (named && route.device.starts_with("|")) {
    route.kind = OutputRoute::Kind::Command;
    route.device.erase(0, 1);
  }
  return route;
}

std::unique_ptr<host::OutputTarget> open_route(const OutputRoute& route, host::Devices& devices, host::Drives& drives,
                                               const std::function<void(const std::string&)>& say) {
  // A device route leaves the switch for the return at the end. `say` is used by a drawing alone,
  // for the report lines of its close.
  switch (route.kind) {
    case OutputRoute::Kind::Command: return devices.open_command(route.device, "the command of --output");
    case OutputRoute::Kind::Spooler: return devices.open_program(route.program, "the queue of --printer");
    case OutputRoute::Kind::Drawing: return std::make_unique<DrawnOutput>(route.drawing, say);
    case OutputRoute::Kind::Device: break;
  }
  return devices.open_output(route.device, drives);
}

std::string output_failure_line(const OutputRoute& route, const host::RuntimeError& error) {
  using Kind = host::FailureCause::Kind;
  const host::FailureCause& cause = error.cause();
  // An empty line tells the channel's guarded() that there is nothing to report.
  if (cause.kind == Kind::None) return {};
  // Tested ahead of the route's kind, as the advice is the same for each. The subject completes
  // the variable's name: LPT1 gives BV_LPT1.
  if (cause.kind == Kind::PortNotMapped)
    return "bvprint: " + cause.subject + " is not mapped to a printer: set BV_" + cause.subject +
           " to a device, a file or \"|command\", or use --printer QUEUE";
  if (route.kind == OutputRoute::Kind::Spooler) {
    // A spooler without our types refuses the stream's document format, a
    // raw queue too.
    const bool type_unknown = cause.reason.find(render::kStreamType) != std::string::npos;
    return "bvprint: " + route.origin + ": lp " + cause.reason +
           (type_unknown ? " (the spooler lacks brevano.types and brevano.convs: install them, or print to a raw "
                           "queue with BV_LPT1=\"|lp -d QUEUE -o raw\")"
                         : "");
  }
  // A disk file or a drawing says where its name came from; a port's device
  // or command is named by the variable that maps it.
  const bool named_file =
      route.kind == OutputRoute::Kind::Drawing || (route.is_device() && !host::device_name(until_nul(route.device)));
  // For --output OUT.PRN the subject is followed by "(--output)"; for a port such as LPT1 it
  // stands alone.
  const std::string subject = named_file ? cause.subject + " (" + route.origin + ")" : cause.subject;
  return "bvprint: " + subject + ": " + cause.reason;
}

std::optional<std::string> route_naming_input(const OutputRoute& route, const host::Drives& drives,
                                              const std::vector<host::FileId>& inputs) {
  // A drawing's names are host paths and its PNG name is a pattern, so the renderer's own check
  // compares them with each input. The result is the name to show, the PDF path if there is one.
  if (route.kind == OutputRoute::Kind::Drawing) {
    for (const host::FileId& input : inputs)
      if (render::output_naming_input(route.drawing, input))
        return route.drawing.pdf_path.empty() ? route.drawing.png_pattern : route.drawing.pdf_path;
    return std::nullopt;
  }
  // Commands, queues and ports name no disk file here, so they never match an input.
  if (route.kind != OutputRoute::Kind::Device || host::device_name(until_nul(route.device))) return std::nullopt;
  const std::optional<std::filesystem::path> path = drives.host_path(until_nul(route.device));
  const std::optional<host::FileId> id = path ? host::file_id(*path) : std::nullopt;
  // Files are compared by identity and not by name, so another spelling of an input's name is
  // still recognised. A name without an identity matches nothing.
  if (id && std::find(inputs.begin(), inputs.end(), *id) != inputs.end()) return route.device;
  return std::nullopt;
}

}  // namespace bv::print
