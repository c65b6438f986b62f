#pragma once
// The engine: template + request + data -> render model.
#include "platform/report/render_model.h"
#include "platform/report/report.h"
#include "platform/report/template.h"

namespace report {

// Loads the request's template and renders it. Throws report::Error (German message) for a
// missing or broken template, a missing table and a formula fault.
Document render(const Request& request);
// Renders an already loaded template.
Document render(const Template& tpl, const Request& request);

} // namespace report
