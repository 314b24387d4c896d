#pragma once
// Failures of node map calls turned into SDK result codes: one exception kind,
// one code, tested from the most specific kind to the generic one.
#include <cstdint>
#include <string>

#include "genapi/Exceptions.h"
#include "TqVisionSensorControl.h"

namespace tqvs {

struct NodeFailure {
    enum class Source { GenICam, SdkCode, Unknown };
    Source source = Source::Unknown;
    uint32_t code = TQ_VS_E_GC_GENERIC;
    const char* kind = "";   // the exception kind's name for log lines
    std::string text;        // the exception's own text
};

// Runs `body`; false with `failure` filled when it threw.
template <typename Body>
bool RunNodeCall(Body&& body, NodeFailure& failure)
{
    namespace ga = lotqr::genapi;
    auto genicam = [&failure](uint32_t code, const char* kind, const ga::GenericException& e) {
        failure = {NodeFailure::Source::GenICam, code, kind, e.GetDescription()};
    };
    try {
        body();
        return true;
    } catch (const ga::InvalidArgumentException& e) {
        genicam(TQ_VS_E_GC_ARGUMENT, "InvalidArgumentException", e);
    } catch (const ga::OutOfRangeException& e) {
        genicam(TQ_VS_E_GC_RANGE, "OutOfRangeException", e);
    } catch (const ga::PropertyException& e) {
        genicam(TQ_VS_E_GC_PROPERTY, "PropertyException", e);
    } catch (const ga::RuntimeException& e) {
        genicam(TQ_VS_E_GC_RUNTIME, "RuntimeException", e);
    } catch (const ga::LogicalErrorException& e) {
        genicam(TQ_VS_E_GC_LOGICAL, "LogicalErrorException", e);
    } catch (const ga::AccessException& e) {
        genicam(TQ_VS_E_GC_ACCESS, "AccessException", e);
    } catch (const ga::TimeoutException& e) {
        genicam(TQ_VS_E_GC_TIMEOUT, "TimeoutException", e);
    } catch (const ga::DynamicCastException& e) {
        genicam(TQ_VS_E_GC_DYNAMIC_CAST, "DynamicCastException", e);
    } catch (const ga::GenericException& e) {
        genicam(TQ_VS_E_GC_GENERIC, "GenericException", e);
    } catch (int code) {
        failure = {NodeFailure::Source::SdkCode, static_cast<uint32_t>(code), "", {}};
    } catch (...) {
        failure = {NodeFailure::Source::Unknown, TQ_VS_E_GC_GENERIC, "", {}};
    }
    return false;
}

} // namespace tqvs
