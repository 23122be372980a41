#pragma once

#include <set>
#include <string>

namespace ShaderLang
{

// The messages collected while a shader text is parsed and turned into a
// runtime shader. Entries are kept ordered by line, then text; an entry equal
// to one already held (same line and text) is not added again.
class ShaderErrors
{
public:
	struct Entry
	{
		std::string message;
		std::string messageDetails; // second text; empty for ShaderLang's own messages
		int line;                   // -1 or 0 when no line applies
		bool warning;
		bool keep; // survives RemoveTransient

		bool operator<(const Entry& o) const
		{
			if (line != o.line)
				return line < o.line;
			return message < o.message;
		}
	};
	typedef std::set<Entry> EntrySet;

	void Add(const std::string& message, int line, bool warning, bool keep = false);
	bool HasErrors() const;
	bool IsEmpty() const { return m_Entries.empty(); }
	// Drops the entries added without the keep flag.
	void RemoveTransient();
	void Clear() { m_Entries.clear(); }

	const EntrySet& GetEntries() const { return m_Entries; }

private:
	EntrySet m_Entries;
};

} // namespace ShaderLang
