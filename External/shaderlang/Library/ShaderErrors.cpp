/*
 * Collects parse messages in an ordered set, tells errors from warnings and drops the transient
 * ones.
 */
#include "External/shaderlang/Library/ShaderErrors.h"

namespace ShaderLang
{

void ShaderErrors::Add(const std::string& message, int line, bool warning, bool keep)
{
	Entry e;
	e.message = message;
	e.line = line;
	e.warning = warning;
	e.keep = keep;
	// A repeat changes nothing: the first entry's warning and keep flags stand.
	m_Entries.insert(e);
}

bool ShaderErrors::HasErrors() const
{
	for (const Entry& e : m_Entries)
		if (!e.warning)
			return true;
	return false;
}

void ShaderErrors::RemoveTransient()
{
	for (EntrySet::iterator it = m_Entries.begin(); it != m_Entries.end();)
	{
		if (it->keep)
			++it;
		else
			it = m_Entries.erase(it);
	}
}

} // namespace ShaderLang
