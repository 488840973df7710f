// The dialect's functions as PostgreSQL functions. Date parts arrive as the canonical names the
// renderer writes ('year', 'quarter', 'month', 'dayofyear', 'day', 'week', 'weekday', 'hour',
// 'minute', 'second', 'millisecond'); weeks begin on Sunday and week 1 holds 1 January, as in the
// dialect. Every function is written so that applying the script again replaces it.
#include "postgresrenderer.h"

namespace qv::sql {

// Returns the whole script as one text; sending it to the database is left to the caller.
// Definition order matters: PostgreSQL by default checks the body of a LANGUAGE sql function when
// it is created, so qv_datepart must stand before qv_datename and qv_like_regex before qv_like.
// CREATE OR REPLACE replaces only a function with the same argument types. A changed argument list
// adds an overload beside the old one, and a changed return type or renamed parameter is refused
// until the old function is dropped. STRICT functions give NULL for any NULL argument without
// running their body, so those bodies hold no NULL tests.
QString postgresFunctionsScript()
{
    // The raw string passes backslashes to PostgreSQL unchanged, which the regular expressions
    // rely on. Week example: in a year beginning on Wednesday (dow 3), Saturday 4 January gives
    // floor(6 / 7) + 1 = 1 and Sunday the 5th floor(7 / 7) + 1 = 2. qv_datediff adds 4 because
    // 1970-01-01 was a Thursday, so Sundays land on multiples of 7; dividing by 7.0 keeps floor
    // right before 1970. qv_dateadd truncates first, since assigning 1.9 to a bigint would round
    // to 2. qv_replace doubles backslashes before escaping &, or the added backslash would be
    // doubled too. qv_charindex('b', 'abcb', 3) finds 2 in 'cb' and returns 2 + 3 - 1 = 4.
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION qv_getdate() RETURNS timestamp(3) LANGUAGE sql VOLATILE
AS $$ SELECT CAST(statement_timestamp() AS timestamp(3)) $$;

CREATE OR REPLACE FUNCTION qv_getutcdate() RETURNS timestamp(3) LANGUAGE sql VOLATILE
AS $$ SELECT CAST(statement_timestamp() AT TIME ZONE 'UTC' AS timestamp(3)) $$;

CREATE OR REPLACE FUNCTION qv_newid() RETURNS text LANGUAGE sql VOLATILE
AS $$ SELECT upper(CAST(gen_random_uuid() AS text)) $$;

CREATE OR REPLACE FUNCTION qv_datepart(part text, d timestamp) RETURNS integer LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT CAST(CASE part
    WHEN 'year' THEN extract(year FROM d)
    WHEN 'quarter' THEN extract(quarter FROM d)
    WHEN 'month' THEN extract(month FROM d)
    WHEN 'dayofyear' THEN extract(doy FROM d)
    WHEN 'day' THEN extract(day FROM d)
    WHEN 'week' THEN floor((extract(doy FROM d) + extract(dow FROM date_trunc('year', d)) - 1) / 7) + 1
    WHEN 'weekday' THEN extract(dow FROM d) + 1
    WHEN 'hour' THEN extract(hour FROM d)
    WHEN 'minute' THEN extract(minute FROM d)
    WHEN 'second' THEN floor(extract(second FROM d))
    WHEN 'millisecond' THEN floor(extract(milliseconds FROM d)) - 1000 * floor(extract(second FROM d))
  END AS integer) $$;

CREATE OR REPLACE FUNCTION qv_datename(part text, d timestamp) RETURNS text LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT CASE part
    WHEN 'month' THEN to_char(d, 'FMMonth')
    WHEN 'weekday' THEN to_char(d, 'FMDay')
    ELSE CAST(qv_datepart(part, d) AS text)
  END $$;

-- The whole part of n counts; months keep the day and fall back to the month's last day.
CREATE OR REPLACE FUNCTION qv_dateadd(part text, n double precision, d timestamp) RETURNS timestamp(3)
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  k bigint := trunc(n);
  r timestamp;
BEGIN
  r := CASE part
    WHEN 'year' THEN d + make_interval(years => CAST(k AS integer))
    WHEN 'quarter' THEN d + make_interval(months => CAST(k * 3 AS integer))
    WHEN 'month' THEN d + make_interval(months => CAST(k AS integer))
    WHEN 'day' THEN d + k * interval '1 day'
    WHEN 'dayofyear' THEN d + k * interval '1 day'
    WHEN 'weekday' THEN d + k * interval '1 day'
    WHEN 'week' THEN d + k * interval '7 days'
    WHEN 'hour' THEN d + k * interval '1 hour'
    WHEN 'minute' THEN d + k * interval '1 minute'
    WHEN 'second' THEN d + k * interval '1 second'
    WHEN 'millisecond' THEN d + k * interval '1 millisecond'
  END;
  IF r IS NULL THEN
    RAISE EXCEPTION 'Unknown date part ''%''.', part;
  END IF;
  IF r < TIMESTAMP '0001-01-01' OR r >= TIMESTAMP '10000-01-01' THEN
    RAISE EXCEPTION 'Adding a value to a ''datetime'' column caused an overflow.' USING ERRCODE = '22008';
  END IF;
  RETURN r;
EXCEPTION WHEN datetime_field_overflow OR numeric_value_out_of_range THEN
  RAISE EXCEPTION 'Adding a value to a ''datetime'' column caused an overflow.' USING ERRCODE = '22008';
END $$;

-- The number of part boundaries between a and b.
CREATE OR REPLACE FUNCTION qv_datediff(part text, a timestamp, b timestamp) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT CAST(CASE part
    WHEN 'year' THEN extract(year FROM b) - extract(year FROM a)
    WHEN 'quarter' THEN (extract(year FROM b) * 4 + floor((extract(month FROM b) - 1) / 3))
                      - (extract(year FROM a) * 4 + floor((extract(month FROM a) - 1) / 3))
    WHEN 'month' THEN (extract(year FROM b) * 12 + extract(month FROM b)) - (extract(year FROM a) * 12 + extract(month FROM a))
    WHEN 'day' THEN CAST(b AS date) - CAST(a AS date)
    WHEN 'dayofyear' THEN CAST(b AS date) - CAST(a AS date)
    WHEN 'weekday' THEN CAST(b AS date) - CAST(a AS date)
    WHEN 'week' THEN floor((CAST(b AS date) - DATE '1970-01-01' + 4) / 7.0) - floor((CAST(a AS date) - DATE '1970-01-01' + 4) / 7.0)
    WHEN 'hour' THEN floor(extract(epoch FROM b) / 3600) - floor(extract(epoch FROM a) / 3600)
    WHEN 'minute' THEN floor(extract(epoch FROM b) / 60) - floor(extract(epoch FROM a) / 60)
    WHEN 'second' THEN floor(extract(epoch FROM b)) - floor(extract(epoch FROM a))
    WHEN 'millisecond' THEN floor(extract(epoch FROM b) * 1000) - floor(extract(epoch FROM a) * 1000)
  END AS bigint) $$;

CREATE OR REPLACE FUNCTION qv_isdate(v text) RETURNS integer LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF v IS NULL OR v !~ '^\s*\d' THEN
    RETURN 0;
  END IF;
  PERFORM CAST(v AS timestamp);
  RETURN 1;
EXCEPTION WHEN others THEN
  RETURN 0;
END $$;

CREATE OR REPLACE FUNCTION qv_isnumeric(v text) RETURNS integer LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN v ~ '^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$' THEN 1 ELSE 0 END $$;

-- Positions count from 1; 0 when the text is not found. Case is ignored, as the dialect compares texts.
CREATE OR REPLACE FUNCTION qv_charindex(needle text, hay text, start integer DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT CASE
    WHEN needle = '' THEN 0
    WHEN strpos(lower(substr(hay, greatest(start, 1))), lower(needle)) = 0 THEN 0
    ELSE strpos(lower(substr(hay, greatest(start, 1))), lower(needle)) + greatest(start, 1) - 1
  END $$;

-- Every occurrence, letter case ignored; the replacement is taken as it is.
CREATE OR REPLACE FUNCTION qv_replace(s text, find text, repl text) RETURNS text LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT CASE WHEN find = '' THEN s ELSE
    regexp_replace(s, regexp_replace(find, '([.\\\[\](){}*+?^$|])', '\\\1', 'g'),
                   replace(replace(repl, '\', '\\'), '&', '\&'), 'gi')
  END $$;

-- A negative count gives NULL, as in the dialect.
CREATE OR REPLACE FUNCTION qv_replicate(s text, n integer) RETURNS text LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT CASE WHEN n < 0 THEN NULL ELSE repeat(s, n) END $$;

-- STR: the number rounded to `places`, right-aligned in `width`; stars when it does not fit.
CREATE OR REPLACE FUNCTION qv_str(x numeric, width integer DEFAULT 10, places integer DEFAULT 0) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT CASE
    WHEN length(CAST(round(x, least(greatest(places, 0), 16)) AS text)) > width THEN repeat('*', greatest(width, 0))
    ELSE lpad(CAST(round(x, least(greatest(places, 0), 16)) AS text), width)
  END $$;

-- A LIKE pattern of the dialect as an anchored regular expression: % and _ wildcards, [abc], [a-c]
-- and [^abc] classes, an optional escape character; everything else stands for itself.
CREATE OR REPLACE FUNCTION qv_like_regex(pattern text, esc text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  out text := '^';
  i integer := 1;
  n integer := length(pattern);
  c text;
  j integer;
  cls text;
BEGIN
  WHILE i <= n LOOP
    c := substr(pattern, i, 1);
    IF esc IS NOT NULL AND esc <> '' AND c = esc AND i < n THEN
      i := i + 1;
      out := out || regexp_replace(substr(pattern, i, 1), '([.\\\[\](){}*+?^$|])', '\\\1');
    ELSIF c = '%' THEN
      out := out || '.*';
    ELSIF c = '_' THEN
      out := out || '.';
    ELSIF c = '[' AND strpos(substr(pattern, i + 1), ']') > 0 THEN
      j := i + strpos(substr(pattern, i + 1), ']');
      cls := substr(pattern, i + 1, j - i - 1);
      IF left(cls, 1) = '^' THEN
        out := out || '[^' || replace(replace(substr(cls, 2), '\', '\\'), '[', '\[') || ']';
      ELSE
        out := out || '[' || replace(replace(cls, '\', '\\'), '[', '\[') || ']';
      END IF;
      i := j;
    ELSE
      out := out || regexp_replace(c, '([.\\\[\](){}*+?^$|])', '\\\1');
    END IF;
    i := i + 1;
  END LOOP;
  RETURN out || '$';
END $$;

CREATE OR REPLACE FUNCTION qv_like(v text, pattern text, esc text DEFAULT NULL) RETURNS boolean
LANGUAGE sql IMMUTABLE
AS $$ SELECT v ~* qv_like_regex(pattern, esc) $$;

-- '+' and '-' of values whose types the statement did not tell: numbers add, a date and a number
-- give the date that many days later, texts join.
CREATE OR REPLACE FUNCTION qv_plus(a text, b text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  number_pattern CONSTANT text := '^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$';
  date_pattern CONSTANT text := '^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$';
BEGIN
  IF a IS NULL OR b IS NULL THEN
    RETURN NULL;
  END IF;
  IF a ~ number_pattern AND b ~ number_pattern THEN
    RETURN CAST(CAST(a AS numeric) + CAST(b AS numeric) AS text);
  END IF;
  IF a ~ date_pattern AND b ~ number_pattern THEN
    RETURN CAST(CAST(CAST(a AS timestamp) + CAST(b AS double precision) * interval '1 day' AS timestamp(3)) AS text);
  END IF;
  RETURN a || b;
END $$;

CREATE OR REPLACE FUNCTION qv_minus(a text, b text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  number_pattern CONSTANT text := '^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$';
  date_pattern CONSTANT text := '^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$';
BEGIN
  IF a IS NULL OR b IS NULL THEN
    RETURN NULL;
  END IF;
  IF a ~ number_pattern AND b ~ number_pattern THEN
    RETURN CAST(CAST(a AS numeric) - CAST(b AS numeric) AS text);
  END IF;
  IF a ~ date_pattern AND b ~ number_pattern THEN
    RETURN CAST(CAST(CAST(a AS timestamp) - CAST(b AS double precision) * interval '1 day' AS timestamp(3)) AS text);
  END IF;
  RAISE EXCEPTION 'Conversion failed when converting the value ''%'' to a number.', b USING ERRCODE = '22018';
END $$;
)SQL");
}

} // namespace qv::sql
